// The rules of hit and blow: drawing a secret, checking and scoring an entry,
// and the texts that record a game. Plain values in, plain values out; no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>

namespace zarn {

using Generator = std::mt19937;

struct Score {
    std::int32_t hits = 0;
    std::int32_t blows = 0;
    friend bool operator==(const Score &, const Score &) = default;
};

struct Rejected {
    std::string message;
};

struct Scored {
    std::int32_t turn;  // the number of this guess in its game
    std::int32_t guess; // the value scored
    Score score;
    bool solved;
    std::string line;   // the history line, ending in "\r\n"
};

// A new secret of `digits` decimal digits, drawn one digit at a time, most significant first.
std::int32_t drawAnswer(std::int32_t digits, Generator &generator);

// The value of an entry, or nothing when the entry is not `digits` characters long or
// is no plain, hexadecimal ("$") or "+"-signed number.
std::optional<std::int32_t> parseEntry(std::string_view entry, std::int32_t digits);

Score score(std::int32_t guess, std::int32_t answer, std::int32_t digits);

// Exactly `count` decimal digits of `value`, leading zeros included.
std::string answerText(std::int32_t value, std::int32_t count);
// `value` in decimal, as few digits as it takes, after a minus sign where it is negative.
std::string decimal(std::int32_t value);

std::string entryMessage(std::int32_t digits);
std::string historyLine(std::int32_t turn, std::int32_t guess, Score score, std::int32_t digits);
std::string revealLine(std::int32_t answer, std::int32_t digits);

// Scores an accepted guess of a game in progress; `turn` is the number of guesses accepted so far.
Scored scoreGuess(std::int32_t guess, std::int32_t digits, std::int32_t answer, std::int32_t turn);

// Checks one entry of a game in progress, and scores it if it is accepted.
std::variant<Rejected, Scored> checkEntry(std::string_view entry, std::int32_t digits,
                                          std::int32_t answer, std::int32_t turn);

} // namespace zarn
