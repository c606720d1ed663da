/*
 * Keeps one game's secret, accepted guesses and running flag, and turns the game into a line of
 * text and back. Parsing, scoring and wording are left to the rules; the code here decides when
 * they apply and what state changes. Guesses are stored as bare numbers, so turn numbers come from
 * the list's length and history lines are built again on resuming. Resuming checks the whole text
 * before it touches the game.
 */
#include "game.h"

#include <algorithm>
#include <array>

#include "version.h"

namespace zarn {

namespace {

// A text whose first word differs is refused by resume, so changing this makes snapshots written
// earlier unreadable.
constexpr std::string_view snapshotTag = "zarn1";

// How a game stands, as its snapshot names it.
enum class Standing { Playing, Won, GaveUp };
// Kept in the order of Standing: writing indexes this table by the enum value, and reading turns
// the position found back into one.
constexpr std::array<std::string_view, 3> standingWords{"playing", "won", "gave-up"};

std::optional<Standing> standingOf(std::optional<std::string_view> word)
{
    // An empty optional equals no word of the table, so a missing word gives nothing as well.
    const auto found = std::find(standingWords.begin(), standingWords.end(), word);
    if (found == standingWords.end())
        return std::nullopt;
    return static_cast<Standing>(found - standingWords.begin());
}

// Splits a snapshot at its blanks, one word at a time; two blanks in a row, or one at an end,
// give an empty word.
class Words
{
public:
    explicit Words(std::string_view text) : rest_(text) {}

    std::optional<std::string_view> next()
    {
        if (done_)
            return std::nullopt;
        const std::size_t blank = rest_.find(' ');
        const std::string_view word = rest_.substr(0, blank);
        // The last word has no blank after it. This flag, not an empty rest, marks the end, so a
        // trailing blank still yields one empty word, which resume refuses.
        done_ = blank == std::string_view::npos;
        rest_.remove_prefix(done_ ? rest_.size() : blank + 1);
        return word;
    }

private:
    std::string_view rest_;
    bool done_ = false;
};

// Exactly `digits` decimal digits, and their value.
std::optional<std::int32_t> digitsValue(std::optional<std::string_view> word, std::int32_t digits)
{
    // The width must match because snapshots keep leading zeros: for 4 digits "0123" gives 123,
    // while "123" is refused.
    if (!word || word->size() != static_cast<std::size_t>(digits))
        return std::nullopt;
    std::int32_t value = 0;
    for (const char c : *word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

Game::Game(Generator::result_type seed)
    : generator_(seed)
{
}

std::optional<Rejected> Game::initGame(std::int32_t digits)
{
    if (std::find(digitCounts.begin(), digitCounts.end(), digits) == digitCounts.end()) {
        std::string counts;
        for (std::int32_t count : digitCounts)
            counts += (counts.empty() ? "" : ", ") + decimal(count);
        return Rejected{"no game of " + decimal(digits) + " digits: a game has " + counts};
    }
    digits_ = digits;
    answer_ = drawAnswer(digits_, generator_);
    guesses_.clear();
    running_ = true;
    return std::nullopt;
}

std::variant<Rejected, Scored> Game::submit(std::string_view entry)
{
    if (!running_)
        return Rejected{entryMessage(digits_)};
    // The turn passed is the count of guesses already taken; the rules add one, so the first guess
    // is turn 1.
    auto result = checkEntry(entry, digits_, answer_, turn());
    if (const auto *scored = std::get_if<Scored>(&result)) {
        guesses_.push_back(scored->guess);
        if (scored->solved)
            endGame();
    }
    return result;
}

std::string Game::giveUp()
{
    if (!running_)
        return {};
    endGame();
    return revealLine(answer_, digits_);
}

std::string Game::snapshot() const
{
    // How a game ended is not stored. A solving guess ends the game, so an ended one counts as won
    // when its last guess equals the secret.
    const bool won = !running_ && !guesses_.empty() && guesses_.back() == answer_;
    const Standing standing = running_ ? Standing::Playing : won ? Standing::Won : Standing::GaveUp;
    std::string text(snapshotTag);
    const auto word = [&text](std::string_view word) {
        text += ' ';
        text += word;
    };
    word(decimal(digits_));
    word(answerText(answer_, digits_));
    word(standingWords[static_cast<std::size_t>(standing)]);
    for (const std::int32_t guess : guesses_)
        word(answerText(guess, digits_));
    return text;
}

std::optional<std::string> Game::resume(std::string_view snapshot)
{
    Words words(snapshot);
    if (words.next() != snapshotTag)
        return std::nullopt;
    const std::optional<std::int32_t> count = digitsValue(words.next(), 1);
    const auto digits = std::find(digitCounts.begin(), digitCounts.end(), count);
    if (digits == digitCounts.end())
        return std::nullopt;
    const std::optional<std::int32_t> answer = digitsValue(words.next(), *digits);
    const std::optional<Standing> standing = standingOf(words.next());
    if (!answer || !standing)
        return std::nullopt;

    std::vector<std::int32_t> guesses;
    while (const std::optional<std::string_view> word = words.next()) {
        const std::optional<std::int32_t> guess = digitsValue(word, *digits);
        if (!guess)
            return std::nullopt;
        guesses.push_back(*guess);
    }
    // With no guesses the loop below checks nothing, so a win without a guess has to be refused
    // here.
    if (*standing == Standing::Won && guesses.empty())
        return std::nullopt;

    // Newest first; only the last guess of a game won may solve it.
    std::string history = *standing == Standing::GaveUp ? revealLine(*answer, *digits) : std::string();
    for (std::size_t turn = guesses.size(); turn > 0; --turn) {
        const Scored scored = scoreGuess(guesses[turn - 1], *digits, *answer, static_cast<std::int32_t>(turn - 1));
        // In "zarn1 4 0123 won 1234 0123" the last guess must solve and the first must not; in a
        // game playing or given up, none may.
        if (scored.solved != (turn == guesses.size() && *standing == Standing::Won))
            return std::nullopt;
        history += scored.line;
    }

    digits_ = *digits;
    answer_ = *answer;
    guesses_ = std::move(guesses);
    running_ = *standing == Standing::Playing;
    return history;
}

std::string Game::caption() const
{
    return "Zarn-" + decimal(digits_) + "桁";
}

std::string aboutText()
{
    return "Zarn Version " ZARN_VERSION " Copyright (C) 2026 Zarn 開発チーム";
}

} // namespace zarn
