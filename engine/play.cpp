/*
 * Turns each move into a View. A move first acts on the game, then takes current() for the
 * caption, digit count and running flag, and last sets the fields that move changes. Taking
 * current() earlier would show the state before the move, such as a solved game still running.
 */
#include "play.h"

#include <utility>
#include <variant>

namespace zarn {

namespace {

// The text without its last character: a UTF-8 sequence goes whole.
std::string withoutLastCharacter(std::string_view text)
{
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so "1↓", four bytes
    // long, becomes "1". An empty text stays empty.
    std::size_t end = text.size();
    if (end > 0)
        --end;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

} // namespace

Play::Play(Generator::result_type seed)
    : game_(seed)
{
    // The result can be ignored because defaultDigits is one of digitCounts.
    game_.initGame(defaultDigits);
}

View Play::current() const
{
    View view;
    view.caption = game_.caption();
    view.digits = game_.digits();
    view.running = game_.running();
    return view;
}

View Play::resume(std::string_view snapshot)
{
    std::optional<std::string> history = game_.resume(snapshot);
    View view = current();
    view.history = std::move(history);
    return view;
}

View Play::pressKey(std::int32_t key, std::string_view entry)
{
    // Once the game is over even the digit keys leave the entry and the focus alone.
    if (key < 0 || key >= static_cast<std::int32_t>(padKeys.size()) || !game_.running())
        return current();
    // For the submit key the entry is already emptied by submit, so the branches below leave it
    // alone.
    View view = key == submitKey ? submit(entry) : current();
    if (key == clearKey)
        view.entry = "";
    else if (key == backspaceKey)
        view.entry = withoutLastCharacter(entry);
    else if (key != submitKey)
        view.entry = std::string(entry) + std::string(padKeys[static_cast<std::size_t>(key)].caption);
    view.focus = Focus::History;
    return view;
}

// Either way the entry field is emptied, once the box, where there is one, has closed.
View Play::submit(std::string_view entry)
{
    auto result = game_.submit(entry);
    View view = current();
    view.entry = "";
    if (auto *rejected = std::get_if<Rejected>(&result)) {
        view.box = std::move(rejected->message);
        return view;
    }
    auto &scored = std::get<Scored>(result);
    view.historyLine = std::move(scored.line);
    return view;
}

View Play::newGame(std::int32_t digits)
{
    // A refusal leaves the entry field and the history as they stand, since neither entry nor
    // started is set.
    if (auto refused = game_.initGame(digits)) {
        View view = current();
        view.box = std::move(refused->message);
        return view;
    }
    View view = current();
    view.entry = "";
    view.started = true;
    return view;
}

View Play::giveUp()
{
    std::string line = game_.giveUp();
    View view = current();
    // An empty line means no game was running; the history then gets no line.
    if (!line.empty())
        view.historyLine = std::move(line);
    return view;
}

View Play::about() const
{
    View view = current();
    view.box = aboutText();
    view.aboutBox = true;
    return view;
}

View Play::exit() const
{
    View view = current();
    view.closes = true;
    return view;
}

View Play::choose(std::int32_t item)
{
    if (item < 0 || item >= static_cast<std::int32_t>(menuItems.size()))
        return current();
    // The item's place leads to its command: item 8 is the 4-digit entry, so it calls newGame(4).
    const MenuItem &chosen = menuItems[static_cast<std::size_t>(item)];
    switch (chosen.command) {
    case Command::NewGame:
        return newGame();
    case Command::GiveUp:
        return giveUp();
    case Command::Exit:
        return exit();
    case Command::DigitCount:
        return newGame(chosen.digits);
    case Command::About:
        return about();
    case Command::OpensMenu:
    case Command::Separator:
        break;
    }
    return current();
}

} // namespace zarn
