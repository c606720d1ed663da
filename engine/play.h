// What each move of the player does to the window: the entry field, the history, the caption, the
// checked digit count, whether the game is running, the message box and where the focus goes.
// The desktop window and the web page hand it their player's moves and show the view it gives.
// It owns what both windows draw of the game: the controls' names, the key pad, the menus and
// the digit counts. Plain values; no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game.h"

namespace zarn {

struct PadKeyText {
    std::string_view caption;
    std::string_view spokenName;  // what a screen reader says for it, and a voice names it by
};

// Keys 0 to 9 append their digit; the last three edit and submit the entry.
inline constexpr std::array<PadKeyText, 13> padKeys{{
    {"0", "数字 0"}, {"1", "数字 1"}, {"2", "数字 2"}, {"3", "数字 3"}, {"4", "数字 4"},
    {"5", "数字 5"}, {"6", "数字 6"}, {"7", "数字 7"}, {"8", "数字 8"}, {"9", "数字 9"},
    {"C", "C 入力を消去"}, {"BS", "BS 一文字消去"}, {"↓", "予想を確定"},
}};
enum PadKeyIndex : std::int32_t { clearKey = 10, backspaceKey = 11, submitKey = 12 };

// A control of both windows: the name both give it, and what a screen reader calls it.
struct ControlText {
    std::string_view name;
    std::string_view spokenName;
};
inline constexpr ControlText entryControl{"txtRes", "予想の入力欄"};
inline constexpr ControlText keyPadControl{"pButtons", "数字キー"};
inline constexpr ControlText historyControl{"memRes", "予想の履歴"};

// The button beside the pad that starts a new game, in both windows: a control whose caption is
// its spoken name, shown with its access key after it; the menus' 新ゲーム shares both.
struct ButtonText {
    ControlText control;
    char accessKey;
    constexpr std::string_view caption() const { return control.spokenName; }
};
inline constexpr ButtonText newGameButton{{"Button1", "新ゲーム"}, 'N'};

// What choosing a menu item does.
enum class Command : std::int32_t { OpensMenu, Separator, NewGame, GiveUp, Exit, DigitCount, About };

struct MenuItem {
    std::string_view name;     // the control's name in both windows
    std::int32_t depth;        // 0 on the menu bar; the deeper items after an item are its menu
    std::string_view caption;  // shown with its access key after it: "ゲーム(G)"
    char accessKey;
    Command command;
    std::int32_t digits = 0;   // a DigitCount item's count
};

// A digit count's item in the menu, written from the count: its control's name ("menK3") and
// its caption ("３桁"), each ended by a NUL.
struct DigitCountText {
    std::array<char, 6> name;
    std::array<char, 7> caption;
};

constexpr DigitCountText digitCountText(std::int32_t digits)
{
    const auto digit = static_cast<char>('0' + digits);
    // The full-width digit, U+FF10 on, and 桁, in UTF-8.
    const auto fullWidth = static_cast<char>(0x90 + digits);
    return {{'m', 'e', 'n', 'K', digit, 0},
            {'\xEF', '\xBC', fullWidth, '\xE6', '\xA1', '\x81', 0}};
}

inline constexpr auto digitCountTexts = [] {
    std::array<DigitCountText, digitCounts.size()> texts{};
    for (std::size_t i = 0; i < digitCounts.size(); ++i)
        texts[i] = digitCountText(digitCounts[i]);
    return texts;
}();

// The menu bar, depth first; 桁数's items are the digit counts.
inline constexpr auto menuItems = [] {
    std::array<MenuItem, 8 + digitCounts.size()> items{};
    std::size_t at = 0;
    for (const MenuItem &item : {
             MenuItem{"K1", 0, "ゲーム", 'G', Command::OpensMenu},
             MenuItem{"menNew", 1, newGameButton.caption(), newGameButton.accessKey, Command::NewGame},
             MenuItem{"menDrop", 1, "降参", 'D', Command::GiveUp},
             MenuItem{"N1", 1, "", 0, Command::Separator},
             MenuItem{"menExit", 1, "終了", 'X', Command::Exit},
             MenuItem{"K2", 0, "設定", 'S', Command::OpensMenu},
             MenuItem{"KP1", 1, "桁数", 'P', Command::OpensMenu},
         })
        items[at++] = item;
    for (std::size_t i = 0; i < digitCounts.size(); ++i)
        items[at++] = {digitCountTexts[i].name.data(), 2, digitCountTexts[i].caption.data(),
                       static_cast<char>('0' + digitCounts[i]), Command::DigitCount, digitCounts[i]};
    items[at] = {"KA1", 0, "バージョン情報", 'A', Command::About};
    return items;
}();

// Where the focus goes after a move. Where a move disables the control that has it, each window
// leaves the focus with no control.
enum class Focus : std::int32_t {
    Stays,
    History,  // as after a key of the pad, which takes no focus itself
};

// What the window shows after a move. The box, where there is one, opens first; what is unset
// stays as it was.
struct View {
    std::optional<std::string> box;
    bool aboutBox = false;                   // the box is the version's
    std::optional<std::string> entry;        // the entry field's new text
    bool started = false;                    // a new game: the history is emptied
    std::optional<std::string> historyLine;  // goes in front of the history, "\r\n" at its end
    std::optional<std::string> history;      // the whole history in place of what stands: a game resumed
    Focus focus = Focus::Stays;
    std::string caption;
    std::int32_t digits = defaultDigits;     // the digit count checked in the menu
    bool running = true;                     // guesses taken: the entry field, the keys and 降参 enabled
    bool closes = false;                     // the window goes, and with the desktop's the program
};

class Play
{
public:
    // Seeds the run's secrets and opens its first game.
    explicit Play(Generator::result_type seed);

    // A key of the pad, given the entry as it stands. Digits and BS act on its end.
    View pressKey(std::int32_t key, std::string_view entry);
    View submit(std::string_view entry);
    // A count not in digitCounts starts nothing, and the box says why.
    View newGame(std::int32_t digits);
    View newGame() { return newGame(game_.digits()); }
    View giveUp();
    View about() const;
    View exit() const;
    // A menu item of menuItems, by its place there; an item that opens a menu does nothing.
    View choose(std::int32_t item);

    // What the window shows before any move.
    View current() const;

    // The game under way, for `resume` to open again: its digit count, secret, accepted guesses
    // and whether it is over, and how.
    std::string snapshot() const { return game_.snapshot(); }
    // The game of a snapshot in place of the one under way, with its history as it was shown. A
    // snapshot that is no such game changes nothing.
    View resume(std::string_view snapshot);

    // For tests: a known secret.
    Game &game() { return game_; }

private:
    Game game_;
};

} // namespace zarn
