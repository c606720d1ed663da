// The page's way into the rules: a few plain C functions over one game, called from game.js.
// Texts go out as UTF-8 held until the next call; an entry comes in with its length, so that a
// pasted NUL is a character like any other.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game.h"

namespace {

std::optional<zarn::Game> game;
std::string said;

const char *say(std::string text)
{
    said = std::move(text);
    return said.c_str();
}

} // namespace

extern "C" {

// Seeds the run's games; the page seeds it from its clock, and starts the first game.
EMSCRIPTEN_KEEPALIVE void zarn_open(unsigned seed)
{
    game.emplace(seed);
}

// A new game of `digits` digits; gives the caption, or null where there is no game of that many
// digits, and zarn_said() the reason.
EMSCRIPTEN_KEEPALIVE const char *zarn_start(int digits)
{
    if (const auto refused = game->start(digits)) {
        say(refused->message);
        return nullptr;
    }
    return say(game->caption());
}

// 0: rejected, 1: scored, 2: scored and solved; zarn_said() is the box's message or the line.
EMSCRIPTEN_KEEPALIVE int zarn_submit(const char *entry, int length)
{
    const auto result = game->submit(std::string_view(entry, static_cast<std::size_t>(length)));
    if (const auto *rejected = std::get_if<zarn::Rejected>(&result)) {
        say(rejected->message);
        return 0;
    }
    const auto &scored = std::get<zarn::Scored>(result);
    say(scored.line);
    return scored.solved ? 2 : 1;
}

EMSCRIPTEN_KEEPALIVE const char *zarn_said()
{
    return said.c_str();
}

EMSCRIPTEN_KEEPALIVE const char *zarn_give_up()
{
    return say(game->giveUp());
}

// The game's digit count; before the first game, the first game's.
EMSCRIPTEN_KEEPALIVE int zarn_digits()
{
    return game->digits();
}

EMSCRIPTEN_KEEPALIVE const char *zarn_about()
{
    return say(zarn::aboutText());
}

}
