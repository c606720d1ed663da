// The page's way into the engine: a few plain C functions over one run of games, called through
// the binding of web/page/engine.js. Each move gives the view the window is to show, as JSON held
// until the next call; an entry or a snapshot comes in with its length, so that a NUL is a
// character like any other. The JSON is written here rather than by a library: with Debian's
// nlohmann-json the engine came to 44,485 bytes instead of 16,966 (22,253 instead of 9,133
// gzipped), all of it inside the page.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <string_view>

#include "play.h"

namespace {

std::optional<zarn::Play> play;
// What the last call gives the page, held until the next.
std::string reply;

void quote(std::string_view text)
{
    reply += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            reply += '\\';
            reply += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            reply += "\\u00";
            reply += "0123456789abcdef"[c >> 4];
            reply += "0123456789abcdef"[c & 0xF];
        } else {
            reply += c;
        }
    }
    reply += '"';
}

void field(const char *name, const std::optional<std::string> &text)
{
    if (!text)
        return;
    reply += ",\"";
    reply += name;
    reply += "\":";
    quote(*text);
}

const char *jsonOf(const zarn::View &view)
{
    static constexpr const char *focus[] = {"stays", "history"};
    reply = "{\"caption\":";
    quote(view.caption);
    reply += ",\"digits\":" + zarn::decimal(view.digits);
    reply += view.running ? ",\"running\":true" : ",\"running\":false";
    reply += view.started ? ",\"started\":true" : ",\"started\":false";
    reply += view.closes ? ",\"closes\":true" : ",\"closes\":false";
    reply += view.aboutBox ? ",\"aboutBox\":true" : ",\"aboutBox\":false";
    reply += ",\"focus\":\"";
    reply += focus[static_cast<int>(view.focus)];
    reply += '"';
    field("box", view.box);
    field("entry", view.entry);
    field("historyLine", view.historyLine);
    field("history", view.history);
    reply += '}';
    return reply.c_str();
}

std::string_view textOf(const char *text, int length)
{
    return {text, static_cast<std::size_t>(length)};
}

} // namespace

extern "C" {

// Seeds the run's games, the page from its clock, and opens the game of the snapshot the page
// saved, or the first game where it saved none that the engine accepts; gives what it shows.
EMSCRIPTEN_KEEPALIVE const char *zarn_open(unsigned seed, const char *snapshot, int length)
{
    play.emplace(seed);
    return jsonOf(play->resume(textOf(snapshot, length)));
}

// The game under way, for the page to save.
EMSCRIPTEN_KEEPALIVE const char *zarn_snapshot()
{
    reply = play->snapshot();
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char *zarn_press_key(int key, const char *entry, int length)
{
    return jsonOf(play->pressKey(key, textOf(entry, length)));
}

EMSCRIPTEN_KEEPALIVE const char *zarn_submit(const char *entry, int length)
{
    return jsonOf(play->submit(textOf(entry, length)));
}

// A new game of the same count as the last.
EMSCRIPTEN_KEEPALIVE const char *zarn_new_game()
{
    return jsonOf(play->newGame());
}

// A new run after the window has closed: a game of the first game's count.
EMSCRIPTEN_KEEPALIVE const char *zarn_new_run()
{
    return jsonOf(play->newGame(zarn::defaultDigits));
}

// An item of the menus, by its place in the engine's table, as the page was written with it.
EMSCRIPTEN_KEEPALIVE const char *zarn_choose(int item)
{
    return jsonOf(play->choose(item));
}

}
