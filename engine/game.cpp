/*
 * Keeps the state of one game and leaves every rule to the functions of rules.h. A start draws the
 * secret and sets the running flag, which a solving entry or giving up clears. The digit count and
 * the secret outlast the end of a game, so the caption still has its count.
 */
#include "game.h"

#include <algorithm>

namespace zarn {

Game::Game(Generator::result_type seed)
    : generator_(seed)
{
}

std::optional<Rejected> Game::start(std::int32_t digits)
{
    if (std::find(digitCounts.begin(), digitCounts.end(), digits) == digitCounts.end()) {
        std::string counts;
        for (std::int32_t count : digitCounts)
            counts += (counts.empty() ? "" : ", ") + std::to_string(count);
        return Rejected{"no game of " + std::to_string(digits) + " digits: a game has " + counts};
    }
    // The refusal above returns before any field is written, which keeps the old game intact.
    digits_ = digits;
    answer_ = drawAnswer(digits_, generator_);
    turn_ = 0;
    running_ = true;
    return std::nullopt;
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
