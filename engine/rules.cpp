/*
 * Reads an entry, scores it against the secret and words the result, keeping no state between
 * calls. Checking an entry parses it first and scores it only if that succeeds; resuming a game
 * enters at scoreGuess, with guesses already parsed. Numbers travel as plain integers that lose
 * their leading zeros, so the digit count goes with them to restore the zeros for scoring and
 * display.
 */
#include "rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace zarn {

namespace {

// Sizes the digit arrays. They are indexed without a check, so a digit count passed to score must
// not exceed this.
constexpr std::int32_t maxDigits = 5;

// Scoring overwrites matched digits with marks that equal no digit and not each other.
constexpr std::int32_t guessMark = -1;
constexpr std::int32_t answerMark = -2;

using DigitArray = std::array<std::int32_t, maxDigits>;

// The lowest digit comes first, and missing high digits become 0: 42 with 4 digits gives 2, 4, 0,
// 0.
DigitArray unitsFirst(std::int32_t value, std::int32_t digits)
{
    DigitArray result{};
    for (std::int32_t k = 0; k < digits; ++k) {
        result[k] = value % 10;
        value /= 10;
    }
    return result;
}

// A character's value as a digit in base 10 or 16, or -1. Written out: std::from_chars, which
// reads any base, made the page's engine a tenth larger (1.7 KB of its 17 KB).
int digitValue(char c, int base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting this bit maps A to F onto a to f, so both cases are read as hexadecimal digits.
    const char lower = static_cast<char>(c | 0x20);
    return base == 16 && lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

} // namespace

std::int32_t drawAnswer(std::int32_t digits, Generator &generator)
{
    // Each digit is drawn on its own, so digits may repeat and the first may be 0: 0, 0, 4, 2
    // gives 42, shown as 0042.
    std::uniform_int_distribution<std::int32_t> digit(0, 9);
    std::int32_t answer = 0;
    for (std::int32_t i = 0; i < digits; ++i)
        answer = answer * 10 + digit(generator);
    return answer;
}

std::optional<std::int32_t> parseEntry(std::string_view entry, std::int32_t digits)
{
    // The length includes leading blanks and the prefix: with 3 digits, "$1F" passes and gives 31,
    // scored as 031.
    if (entry.size() != static_cast<std::size_t>(digits))
        return std::nullopt;

    // An entry of blanks alone finds no position; the clamp to the size then gives an empty
    // number, where substr would otherwise throw.
    std::string_view number = entry.substr(std::min(entry.find_first_not_of(' '), entry.size()));
    int base = 10;
    if (number.starts_with('$')) {
        base = 16;
        number.remove_prefix(1);
    } else if (number.starts_with('+')) {
        number.remove_prefix(1);
    }

    // Digits alone, so that a second sign or a sign after "$" fails; a minus sign is refused
    // outright, since a negative value names no digits to score.
    if (number.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : number) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so the 64-bit value stays small enough for the next
        // multiplication however long the entry is.
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

Score score(std::int32_t guess, std::int32_t answer, std::int32_t digits)
{
    DigitArray guessDigits = unitsFirst(guess, digits);
    DigitArray answerDigits = unitsFirst(answer, digits);
    Score result;

    // All hits are marked before any blow is sought, or a blow could use up a digit that belongs
    // to a hit.
    for (std::int32_t k = 0; k < digits; ++k) {
        if (guessDigits[k] == answerDigits[k]) {
            ++result.hits;
            guessDigits[k] = guessMark;
            answerDigits[k] = answerMark;
        }
    }
    for (std::int32_t i = 0; i < digits; ++i) {
        for (std::int32_t j = 0; j < digits; ++j) {
            // Marking both digits lets each count once: guess 1123 against 0145 scores one hit and
            // no blow, as the only 1 in the answer is already taken.
            if (guessDigits[i] == answerDigits[j] && i != j) {
                ++result.blows;
                guessDigits[i] = guessMark;
                answerDigits[j] = answerMark;
            }
        }
    }
    return result;
}

std::string answerText(std::int32_t value, std::int32_t count)
{
    std::string text(static_cast<std::size_t>(std::max(count, 0)), '0');
    // Fills from the right, so 42 in 4 places becomes "0042"; digits beyond the count are dropped.
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit) {
        *digit = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return text;
}

// Written out: std::to_string brought its table of digit pairs and its helpers, 0.5 KB of the
// page's engine.
std::string decimal(std::int32_t value)
{
    // Negating as unsigned also works for the smallest value, whose positive counterpart does not
    // fit in 32 signed bits.
    std::uint32_t rest = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    // Room for the longest result, a sign and ten digits.
    std::array<char, 11> text{};
    auto first = text.end();
    do {
        *--first = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--first = '-';
    return std::string(first, text.end());
}

std::string entryMessage(std::int32_t digits)
{
    return decimal(digits) + "桁の数値を入れてください";
}

std::string historyLine(std::int32_t turn, std::int32_t guess, Score score, std::int32_t digits)
{
    // Turns below 10 get a blank in front, so their numbers line up with two-digit ones.
    std::string line = turn < 10 ? " " : "";
    line += decimal(turn) + ": " + answerText(guess, digits) + " - ";
    if (score.hits == digits)
        line += "正解です。";
    else
        line += decimal(score.hits) + " ヒット/ " + decimal(score.blows) + " ブロー";
    return line + "\r\n";
}

std::string revealLine(std::int32_t answer, std::int32_t digits)
{
    return "正解は" + answerText(answer, digits) + "でした。\r\n";
}

Scored scoreGuess(std::int32_t guess, std::int32_t digits, std::int32_t answer, std::int32_t turn)
{
    const Score result = score(guess, answer, digits);
    const std::int32_t thisTurn = turn + 1;
    return Scored{thisTurn, guess, result, result.hits == digits, historyLine(thisTurn, guess, result, digits)};
}

std::variant<Rejected, Scored> checkEntry(std::string_view entry, std::int32_t digits,
                                          std::int32_t answer, std::int32_t turn)
{
    const std::optional<std::int32_t> guess = parseEntry(entry, digits);
    if (!guess)
        return Rejected{entryMessage(digits)};
    return scoreGuess(*guess, digits, answer, turn);
}

} // namespace zarn
