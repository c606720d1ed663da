// The page's way into the window's behaviour: a few plain C functions over one run of games,
// called from game.js. Each move answers with what the window is to show, as JSON held until the
// next call; an entry or a snapshot comes in with its length, so that a NUL is a character like
// any other.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <string_view>

#include "play.h"

namespace {

std::optional<zarn::Play> play;
std::string answer;

void quote(std::string_view text)
{
    answer += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            answer += '\\';
            answer += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            answer += "\\u00";
            answer += "0123456789abcdef"[c >> 4];
            answer += "0123456789abcdef"[c & 0xF];
        } else {
            answer += c;
        }
    }
    answer += '"';
}

void field(const char *name, const std::optional<std::string> &text)
{
    if (!text)
        return;
    answer += ",\"";
    answer += name;
    answer += "\":";
    quote(*text);
}

const char *answerWith(const zarn::View &view)
{
    static constexpr const char *focus[] = {"stays", "history", "off-entry"};
    answer = "{\"caption\":";
    quote(view.caption);
    answer += ",\"digits\":" + std::to_string(view.digits);
    answer += view.takesInput ? ",\"takesInput\":true" : ",\"takesInput\":false";
    answer += view.started ? ",\"started\":true" : ",\"started\":false";
    answer += view.closes ? ",\"closes\":true" : ",\"closes\":false";
    answer += view.aboutBox ? ",\"aboutBox\":true" : ",\"aboutBox\":false";
    answer += ",\"focus\":\"";
    answer += focus[static_cast<int>(view.focus)];
    answer += '"';
    field("box", view.box);
    field("entry", view.entry);
    field("line", view.historyLine);
    field("history", view.history);
    answer += '}';
    return answer.c_str();
}

std::string_view textOf(const char *text, int length)
{
    return {text, static_cast<std::size_t>(length)};
}

} // namespace

extern "C" {

// Seeds the run's games, the page from its clock, and opens the game of the snapshot the page
// kept, or the first game where it kept none that the rules accept; gives what it shows.
EMSCRIPTEN_KEEPALIVE const char *zarn_open(unsigned seed, const char *snapshot, int length)
{
    play.emplace(seed);
    return answerWith(play->resume(textOf(snapshot, length)));
}

// The game under way, for the page to keep.
EMSCRIPTEN_KEEPALIVE const char *zarn_snapshot()
{
    answer = play->snapshot();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char *zarn_press_key(int key, const char *entry, int length)
{
    return answerWith(play->pressKey(key, textOf(entry, length)));
}

EMSCRIPTEN_KEEPALIVE const char *zarn_submit(const char *entry, int length)
{
    return answerWith(play->submit(textOf(entry, length)));
}

EMSCRIPTEN_KEEPALIVE const char *zarn_new_game(int digits)
{
    return answerWith(play->newGame(digits));
}

// A new game of the same count as the last.
EMSCRIPTEN_KEEPALIVE const char *zarn_new_game_again()
{
    return answerWith(play->newGame());
}

// A new run after the window has closed: a game of the first game's count.
EMSCRIPTEN_KEEPALIVE const char *zarn_new_run()
{
    return answerWith(play->newGame(zarn::defaultDigits));
}

// An item of the menus, by its place in the engine's table, as the page was written with it.
EMSCRIPTEN_KEEPALIVE const char *zarn_choose(int item)
{
    return answerWith(play->choose(item));
}

}
