// A game's own draws and texts: a secret of the count asked for, the same games from the same
// seed, the version's text. What each move shows the player is the move table's, in
// play_test.cpp.
#include <gtest/gtest.h>

#include "game.h"
#include "version.h"

namespace {

using namespace zarn;

// The line of a guess against a drawn secret is not known here, only that it was scored.
TEST(GamePlay, NewGameDrawsASecretOfItsCount)
{
    Game game(7);
    for (std::int32_t digits : {3, 4, 5, 3}) {
        game.initGame(digits);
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
        first.initGame(digits);
        second.initGame(digits);
        EXPECT_EQ(first.answer(), second.answer());
    }
}

TEST(GamePlay, AboutTextNamesTheVersion)
{
    EXPECT_EQ(aboutText(), "Zarn Version " ZARN_VERSION " Copyright (C) 2026 Zarn 開発チーム");
}

} // namespace
