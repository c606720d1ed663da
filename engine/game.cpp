#include "game.h"

namespace zarn {

Game::Game(Generator::result_type seed)
    : generator_(seed)
{
}

void Game::start(std::int32_t digits)
{
    digits_ = digits;
    answer_ = drawAnswer(digits_, generator_);
    turn_ = 0;
    running_ = true;
}

std::variant<Rejected, Scored> Game::submit(std::string_view entry)
{
    if (!running_)
        return Rejected{entryMessage(digits_)};
    auto result = checkEntry(entry, digits_, answer_, turn_);
    if (const auto *scored = std::get_if<Scored>(&result)) {
        turn_ = scored->turn;
        running_ = !scored->solved;
    }
    return result;
}

std::string Game::giveUp()
{
    if (!running_)
        return {};
    running_ = false;
    return revealLine(answer_, digits_);
}

std::string Game::caption() const
{
    return "Zarn-" + std::to_string(digits_) + "桁";
}

std::string aboutText()
{
    return "Zarn Version " ZARN_VERSION " Copyright (C) 2026 Zarn 開発チーム";
}

} // namespace zarn
