// A game as the window plays it: what each move shows the player, and when the game stops taking
// guesses. The desktop window and the web page both rely on these answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game.h"
#include "version.h"

namespace {

using namespace zarn;

// A move of the player's: an entry submitted, "give up", or "new N" for a new game of N digits.
// A new game that is refused shows its reason.
struct Play {
    const char *name;
    std::int32_t digits;
    std::int32_t answer;
    std::vector<std::string> moves;
    std::vector<std::string> shown;  // each move's line, or the box's message for a rejection
    std::int32_t turn;
    bool running;
    std::string caption;
};

void PrintTo(const Play &play, std::ostream *out)
{
    *out << play.name;
}

// A new game keeps the table's secret in place of the one it draws.
std::string move(Game &game, const std::string &what, std::int32_t answer)
{
    if (what == "give up")
        return game.giveUp();
    if (what.starts_with("new ")) {
        if (const auto refused = game.start(std::stoi(what.substr(4))))
            return "refused: " + refused->message;
        game.setAnswer(answer);
        return "";
    }
    const auto result = game.submit(what);
    if (const auto *rejected = std::get_if<Rejected>(&result))
        return "box: " + rejected->message;
    return std::get<Scored>(result).line;
}

class GamePlay : public testing::TestWithParam<Play> {};

TEST_P(GamePlay, ShowsEachMoveAndLocksWhenOver)
{
    const Play &play = GetParam();
    Game game(1);
    game.start(play.digits);
    game.setAnswer(play.answer);
    std::vector<std::string> shown;
    for (const std::string &what : play.moves)
        shown.push_back(move(game, what, play.answer));
    EXPECT_EQ(shown, play.shown);
    EXPECT_EQ(game.turn(), play.turn);
    EXPECT_EQ(game.running(), play.running) << (play.running ? "the game no longer takes guesses"
                                                             : "the ended game still takes guesses");
    EXPECT_EQ(game.caption(), play.caption);
}

INSTANTIATE_TEST_SUITE_P(Game, GamePlay, testing::Values(
    Play{"NoGameOfACountOutsideTheTableAndTheGameGoesOn", 4, 123,
         {"1234", "new 6", "new 2", "new 0", "new -4", "new 2147483647", "4567"},
         {" 1: 1234 - 0 ヒット/ 3 ブロー\r\n", "refused: no game of 6 digits: a game has 3, 4, 5",
          "refused: no game of 2 digits: a game has 3, 4, 5", "refused: no game of 0 digits: a game has 3, 4, 5",
          "refused: no game of -4 digits: a game has 3, 4, 5",
          "refused: no game of 2147483647 digits: a game has 3, 4, 5", " 2: 4567 - 0 ヒット/ 0 ブロー\r\n"},
         2, true, "Zarn-4桁"},
    Play{"GuessesCountTurns", 4, 123, {"1234", "4567"},
         {" 1: 1234 - 0 ヒット/ 3 ブロー\r\n", " 2: 4567 - 0 ヒット/ 0 ブロー\r\n"}, 2, true, "Zarn-4桁"},
    Play{"RejectionTakesNoTurn", 4, 123, {"123", "12a4", "1234"},
         {"box: 4桁の数値を入れてください", "box: 4桁の数値を入れてください", " 1: 1234 - 0 ヒット/ 3 ブロー\r\n"},
         1, true, "Zarn-4桁"},
    Play{"SolvingGuessEndsTheGame", 4, 123, {"0123", "0123"},
         {" 1: 0123 - 正解です。\r\n", "box: 4桁の数値を入れてください"}, 1, false, "Zarn-4桁"},
    Play{"GivingUpRevealsAndEnds", 4, 42, {"1234", "give up", "give up", "0042"},
         {" 1: 1234 - 0 ヒット/ 2 ブロー\r\n", "正解は0042でした。\r\n", "", "box: 4桁の数値を入れてください"},
         1, false, "Zarn-4桁"},
    Play{"NoGivingUpAfterASolve", 3, 7, {"007", "give up"}, {" 1: 007 - 正解です。\r\n", ""}, 1, false, "Zarn-3桁"},
    Play{"NewGameAfterTheEndTakesGuessesFromTurnOne", 4, 123, {"give up", "new 4", "5555"},
         {"正解は0123でした。\r\n", "", " 1: 5555 - 0 ヒット/ 0 ブロー\r\n"}, 1, true, "Zarn-4桁"},
    Play{"NewCountDropsTheGame", 4, 123, {"1234", "new 5", "1234", "12345"},
         {" 1: 1234 - 0 ヒット/ 3 ブロー\r\n", "", "box: 5桁の数値を入れてください",
          " 1: 12345 - 0 ヒット/ 3 ブロー\r\n"}, 1, true, "Zarn-5桁"}
), [](const auto &info) { return info.param.name; });

// The line of a guess against a drawn secret is not known here, only that it was scored.
TEST(GamePlay, NewGameDrawsASecretOfItsCount)
{
    Game game(7);
    for (std::int32_t digits : {3, 4, 5, 3}) {
        game.start(digits);
        EXPECT_EQ(game.digits(), digits);
        EXPECT_EQ(game.turn(), 0);
        EXPECT_TRUE(game.running());
        EXPECT_GE(game.answer(), 0);
        EXPECT_LT(game.answer(), digits == 3 ? 1000 : digits == 4 ? 10000 : 100000);
    }
}

TEST(GamePlay, SameSeedSameGames)
{
    Game first(2026);
    Game second(2026);
    for (std::int32_t digits : {4, 4, 5, 3}) {
        first.start(digits);
        second.start(digits);
        EXPECT_EQ(first.answer(), second.answer());
    }
}

TEST(GamePlay, AboutTextNamesTheVersion)
{
    EXPECT_EQ(aboutText(), "Zarn Version " ZARN_VERSION " Copyright (C) 2026 Zarn 開発チーム");
}

} // namespace
