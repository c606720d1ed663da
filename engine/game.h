// One game as the window plays it: the digit count, the secret, the guesses taken and whether
// the game still takes them. The desktop window and the web page both drive it, and show what it
// answers. Plain values; no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rules.h"

namespace zarn {

// The digit counts a game can have, and the first game's.
inline constexpr std::array<std::int32_t, 3> digitCounts{3, 4, 5};
inline constexpr std::int32_t defaultDigits = 4;

class Game
{
public:
    // Seeds the generator once for the whole run; `initGame` opens the first game.
    explicit Game(Generator::result_type seed);

    // Drops the game under way, whatever its state, and opens one of `digits` digits. A count
    // not in digitCounts is refused with the reason, and the game under way goes on.
    std::optional<Rejected> initGame(std::int32_t digits);

    // An accepted entry takes a turn, and a solving one ends the game; a rejected entry changes
    // nothing. An ended game takes no entry: it answers with the rejection.
    std::variant<Rejected, Scored> submit(std::string_view entry);

    // The secret revealed, and the game over. Nothing while no game runs.
    std::string giveUp();

    // The game as a line of text: its digit count, secret, how it stands and the accepted guesses,
    // "zarn1 4 0123 playing 1234 5678", for `resume` to open again later.
    std::string snapshot() const;
    // The game of a snapshot in place of this one, its guesses scored again by the rules; gives
    // its history as the history box holds it, newest line first. A snapshot that is not such a
    // game in every detail is refused with nothing, and the game under way goes on.
    std::optional<std::string> resume(std::string_view snapshot);

    std::int32_t digits() const { return digits_; }
    std::int32_t answer() const { return answer_; }
    std::int32_t turn() const { return static_cast<std::int32_t>(guesses_.size()); }
    bool running() const { return running_; }
    // The window's caption: "Zarn-4桁".
    std::string caption() const;

    // A known secret, for tests and benchmarks.
    void setAnswer(std::int32_t answer) { answer_ = answer; }

private:
    // The game takes no more entries and can't be given up.
    void endGame() { running_ = false; }

    Generator generator_;
    std::int32_t digits_ = defaultDigits;
    std::int32_t answer_ = 0;
    std::vector<std::int32_t> guesses_;
    bool running_ = false;
};

// The version box's text.
std::string aboutText();

} // namespace zarn
