// The rules, checked against the scored lines and messages a player sees.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <limits>
#include <string>

#include "rules.h"

namespace zarn {
// Sits in the namespace of Score because GoogleTest finds PrintTo by argument-dependent lookup;
// declared elsewhere, it would be passed over when a failed comparison prints its two scores.
void PrintTo(const Score &score, std::ostream *out)
{
    *out << score.hits << " hits, " << score.blows << " blows";
}
} // namespace zarn

namespace {

using namespace zarn;

// An entry as a test's name shows it: a long one by its length.
std::string shown(const std::string &entry)
{
    // The size counts bytes, not characters, so a short Japanese entry can pass 40 sooner than it
    // looks. The limit keeps the million-digit row from flooding the test output: it prints as
    // "1000000 characters".
    return entry.size() <= 40 ? '"' + entry + '"' : std::to_string(entry.size()) + " characters";
}

// One scored row. The answer is a plain number, so its leading zeros come only from the digit
// count: 123 with 4 digits stands for the secret 0123.
struct Guess {
    const char *name;
    std::int32_t digits;
    std::int32_t answer;
    // Turns already taken. The expected line carries the next number, so 9 here gives "10:".
    std::int32_t turnBefore;
    std::string entry;
    std::string line;
};

void PrintTo(const Guess &guess, std::ostream *out)
{
    *out << shown(guess.entry) << " against " << answerText(guess.answer, guess.digits);
}

class ScoredGuess : public testing::TestWithParam<Guess> {};

TEST_P(ScoredGuess, WritesTheHistoryLine)
{
    const Guess &g = GetParam();
    const auto result = checkEntry(g.entry, g.digits, g.answer, g.turnBefore);
    // Must be an ASSERT: std::get in the next step throws on a rejected entry, while this ends the
    // test with a readable message.
    ASSERT_TRUE(std::holds_alternative<Scored>(result)) << "the entry " << shown(g.entry) << " was rejected";
    const auto &scored = std::get<Scored>(result);
    EXPECT_EQ(scored.line, g.line);
    EXPECT_EQ(scored.turn, g.turnBefore + 1);
    // Ties the flag to the score in the same result: solved exactly when every place is a hit.
    EXPECT_EQ(scored.solved, scored.score.hits == g.digits);
}

// In each row the entry is as long as the digit count, with blanks, a plus or a dollar sign
// included, and the line shows the value read, padded with zeros: "$07a" is 122 and appears as
// 0122. In OneHitTwoBlows, 3111 against 1123 hits with its second digit; the 3 and just one of the
// two 1s left find a partner, giving 2 blows.
INSTANTIATE_TEST_SUITE_P(Rules, ScoredGuess, testing::Values(
    Guess{"LeadingZeroAnswer", 4, 123, 0, "1234", " 1: 1234 - 0 ヒット/ 3 ブロー\r\n"},
    Guess{"SolvingGuess", 4, 123, 1, "0123", " 2: 0123 - 正解です。\r\n"},
    Guess{"RepeatsBothSides", 4, 1122, 0, "1212", " 1: 1212 - 2 ヒット/ 2 ブロー\r\n"},
    Guess{"RepeatsAllBlows", 4, 1122, 0, "2211", " 1: 2211 - 0 ヒット/ 4 ブロー\r\n"},
    Guess{"SpareOnesScoreNothing", 4, 1234, 0, "1111", " 1: 1111 - 1 ヒット/ 0 ブロー\r\n"},
    Guess{"OneHitTwoBlows", 4, 1123, 0, "3111", " 1: 3111 - 1 ヒット/ 2 ブロー\r\n"},
    Guess{"FivesAndZero", 4, 5505, 0, "0555", " 1: 0555 - 2 ヒット/ 2 ブロー\r\n"},
    Guess{"ThreeDigitsLeadingZeros", 3, 7, 0, "700", " 1: 700 - 1 ヒット/ 2 ブロー\r\n"},
    Guess{"TenthTurnHasNoBlank", 4, 123, 9, "4567", "10: 4567 - 0 ヒット/ 0 ブロー\r\n"},
    Guess{"HundredthTurn", 4, 123, 99, "4567", "100: 4567 - 0 ヒット/ 0 ブロー\r\n"},
    Guess{"ZeroAnswerSolvedByZeros", 4, 0, 0, "0000", " 1: 0000 - 正解です。\r\n"},
    Guess{"FiveDigits", 5, 98765, 0, "56789", " 1: 56789 - 1 ヒット/ 4 ブロー\r\n"},
    Guess{"LeadingBlanks", 4, 123, 0, "  12", " 1: 0012 - 1 ヒット/ 2 ブロー\r\n"},
    Guess{"PlusSign", 4, 123, 0, "+012", " 1: 0012 - 1 ヒット/ 2 ブロー\r\n"},
    Guess{"BlankThenPlus", 4, 123, 0, " +12", " 1: 0012 - 1 ヒット/ 2 ブロー\r\n"},
    Guess{"HexUpperCase", 3, 255, 0, "$FF", " 1: 255 - 正解です。\r\n"},
    Guess{"HexLowerCase", 4, 123, 0, "$07a", " 1: 0122 - 3 ヒット/ 0 ブロー\r\n"},
    Guess{"BlankThenHex", 4, 123, 0, " $FF", " 1: 0255 - 1 ヒット/ 1 ブロー\r\n"},
    Guess{"HexWithLeadingZero", 4, 123, 0, "$0FF", " 1: 0255 - 1 ヒット/ 1 ブロー\r\n"},
    Guess{"HexSolvingFourDigits", 4, 123, 0, "$07B", " 1: 0123 - 正解です。\r\n"}),
    [](const auto &info) { return info.param.name; });

struct Rejection {
    const char *name;
    std::int32_t digits;
    std::string entry;
};

void PrintTo(const Rejection &rejection, std::ostream *out)
{
    *out << shown(rejection.entry) << " with " << rejection.digits << " digits";
}

class RejectedEntry : public testing::TestWithParam<Rejection> {};

TEST_P(RejectedEntry, ShowsTheEntryMessage)
{
    // The secret 123 and turn 5 are arbitrary, as the expected message depends on the digit count
    // alone.
    const Rejection &r = GetParam();
    const auto result = checkEntry(r.entry, r.digits, 123, 5);
    ASSERT_TRUE(std::holds_alternative<Rejected>(result)) << "the entry " << shown(r.entry) << " was scored";
    EXPECT_EQ(std::get<Rejected>(result).message, std::to_string(r.digits) + "桁の数値を入れてください");
}

// Many rows have the right length, so that their content alone must cause the rejection: "  $"
// with 3 digits, or "-0000" with 5, whose value would be in range. The Nul row passes its length,
// since the string would otherwise end after "12", and splits the literal so that "\0" and "3" are
// not read as one octal escape.
INSTANTIATE_TEST_SUITE_P(Rules, RejectedEntry, testing::Values(
    Rejection{"TooShort", 4, "123"},
    Rejection{"TooLong", 4, "12345"},
    Rejection{"Empty", 4, ""},
    Rejection{"Letter", 4, "12a4"},
    Rejection{"TrailingBlank", 4, "123 "},
    Rejection{"BlanksOnly", 4, "    "},
    Rejection{"BlankInside", 4, "1 23"},
    Rejection{"TwoMinusSigns", 4, "--12"},
    Rejection{"TwoPlusSigns", 4, "++12"},
    Rejection{"MinusSign", 4, "-123"},
    Rejection{"MinusZeros", 5, "-0000"},
    Rejection{"BlankThenMinus", 4, " -12"},
    Rejection{"SignAlone", 3, "  +"},
    Rejection{"DollarAlone", 3, "  $"},
    Rejection{"MinusInsideHex", 4, "$-12"},
    Rejection{"PlusBeforeHex", 4, "+$12"},
    Rejection{"NotAHexDigit", 4, "$FFG"},
    Rejection{"CPrefixHex", 4, "0x12"},
    Rejection{"Tab", 4, "\t123"},
    Rejection{"Nul", 4, std::string("12\0" "3", 4)},
    Rejection{"TabInside", 4, "1\t23"},
    Rejection{"LineFeedInside", 4, "1\n23"},
    Rejection{"CrLfAtTheEnd", 4, "12\r\n"},
    Rejection{"AMillionDigits", 4, std::string(1'000'000, '7')},
    Rejection{"TwoHundredThousandOnes", 4, std::string(200'000, '1')},
    Rejection{"Emoji", 4, "😀😀"},
    Rejection{"ArabicIndicDigits", 4, "١٢٣٤"},
    Rejection{"RightToLeftMark", 4, "\u200F123"},
    Rejection{"CombiningAccent", 4, "1\u030123"},
    Rejection{"DollarOnly", 4, "$"},
    Rejection{"PlusOnly", 4, "+"},
    Rejection{"FullWidthDigits", 4, "１２３４"},
    Rejection{"FullWidthDigitsByCharacterCount", 4, "１"},
    Rejection{"ThreeDigitMessage", 3, "12"},
    Rejection{"FiveDigitMessage", 5, "1234"}),
    [](const auto &info) { return info.param.name; });

TEST(AnswerText, WritesExactlyCountDigits)
{
    // A value too long for the count keeps its last digits, 12345 becoming 345, and a count of
    // zero gives an empty text.
    EXPECT_EQ(answerText(7, 3), "007");
    EXPECT_EQ(answerText(42, 4), "0042");
    EXPECT_EQ(answerText(0, 5), "00000");
    EXPECT_EQ(answerText(12345, 3), "345");
    EXPECT_EQ(answerText(99, 0), "");
}

TEST(Decimal, WritesAsTheStandardLibraryDoes)
{
    // The smallest value is the hard case: its magnitude does not fit in 32 bits, so plain
    // negation would overflow.
    for (const std::int32_t value : {0, 7, 10, 99, 100, 12345, std::numeric_limits<std::int32_t>::max(), -1, -10,
                                     std::numeric_limits<std::int32_t>::min()})
        EXPECT_EQ(decimal(value), std::to_string(value));
}

TEST(RevealLine, ShowsTheSecretWithLeadingZeros)
{
    EXPECT_EQ(revealLine(123, 4), "正解は0123でした。\r\n");
    EXPECT_EQ(revealLine(7, 3), "正解は007でした。\r\n");
    EXPECT_EQ(revealLine(98765, 5), "正解は98765でした。\r\n");
}

TEST(DrawAnswer, SameSeedSameSecrets)
{
    Generator first(2024);
    Generator second(2024);
    for (int game = 0; game < 20; ++game)
        EXPECT_EQ(drawAnswer(4, first), drawAnswer(4, second));
}

TEST(DrawAnswer, EveryDigitEquallyLikelyInEveryPlace)
{
    // Each digit is expected 2000 times per place, with 400 allowed either way. That is over nine
    // standard deviations (about 42), so an even draw stays well inside.
    constexpr int games = 20000;
    for (std::int32_t digits : {3, 4, 5}) {
        Generator generator(7);
        // Sized for five places; shorter secrets leave the last rows unused.
        std::array<std::array<int, 10>, 5> counts{};
        std::int32_t limit = 1;
        for (std::int32_t i = 0; i < digits; ++i)
            limit *= 10;
        for (int game = 0; game < games; ++game) {
            std::int32_t answer = drawAnswer(digits, generator);
            // Both bounds are asserted before counting, because a negative answer would give a
            // negative remainder and index outside the array.
            ASSERT_GE(answer, 0);
            ASSERT_LT(answer, limit);
            // Place 0 is the units digit. Looping by count rather than until the answer is zero
            // also counts leading zeros: 7 with 3 digits adds 7, 0, 0.
            for (std::int32_t place = 0; place < digits; ++place, answer /= 10)
                ++counts[place][answer % 10];
        }
        for (std::int32_t place = 0; place < digits; ++place)
            for (int value = 0; value < 10; ++value)
                EXPECT_NEAR(counts[place][value], games / 10, games / 50)
                    << digits << " digits, place " << place << ", digit " << value;
    }
}

// Hits, plus the sum over digit values of the smaller count outside the hits.
Score closedFormula(std::int32_t guess, std::int32_t answer, std::int32_t digits)
{
    Score expected;
    // Holds only digits that were no hit, so a digit already matched in place cannot count again
    // as a blow.
    std::array<int, 10> guessCounts{};
    std::array<int, 10> answerCounts{};
    for (std::int32_t k = 0; k < digits; ++k, guess /= 10, answer /= 10) {
        if (guess % 10 == answer % 10) {
            ++expected.hits;
        } else {
            ++guessCounts[guess % 10];
            ++answerCounts[answer % 10];
        }
    }
    // For 3111 against 1123 the guess has two 1s and a 3 left, the answer a 1, a 2 and a 3: the
    // smaller counts add up to 2 blows.
    for (int value = 0; value < 10; ++value)
        expected.blows += std::min(guessCounts[value], answerCounts[value]);
    return expected;
}

TEST(Score, AgreesWithClosedFormulaForEveryThreeAndFourDigitPair)
{
    // A million pairs for three digits and a hundred million for four, so the ASSERT stops at the
    // first mismatch instead of reporting each one.
    for (std::int32_t digits : {3, 4}) {
        const std::int32_t limit = digits == 3 ? 1000 : 10000;
        for (std::int32_t answer = 0; answer < limit; ++answer)
            for (std::int32_t guess = 0; guess < limit; ++guess)
                ASSERT_EQ(score(guess, answer, digits), closedFormula(guess, answer, digits))
                    << "answer " << answerText(answer, digits) << ", guess " << answerText(guess, digits);
    }
}

TEST(Score, AgreesWithClosedFormulaForSampledFiveDigitPairs)
{
    // Five digits would make ten billion pairs, hence a sample; the fixed seed lets a failing pair
    // be reproduced.
    Generator generator(11);
    for (int pair = 0; pair < 2'000'000; ++pair) {
        const std::int32_t answer = drawAnswer(5, generator);
        const std::int32_t guess = drawAnswer(5, generator);
        ASSERT_EQ(score(guess, answer, 5), closedFormula(guess, answer, 5))
            << "answer " << answerText(answer, 5) << ", guess " << answerText(guess, 5);
    }
}

} // namespace
