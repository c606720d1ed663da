// What each move of the player shows in the window, whichever window: the entry, the history, the
// box, the caption and digit count, whether the game takes input, and where the focus goes. Run
// natively and, on the web, against the page's own build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play.h"

namespace {

using namespace zarn;

// A menu item's place in the table, by its name; past the end for a name not there.
std::int32_t menuItem(const std::string &name)
{
    // The size is tested before the name, so no place past the end is read. A name not there gives
    // menuItems.size(), which "choose nothing" passes on to choose().
    std::int32_t item = 0;
    while (item < static_cast<std::int32_t>(menuItems.size()) && menuItems[static_cast<std::size_t>(item)].name != name)
        ++item;
    return item;
}

// A move in a row of the table: "key K on ENTRY" (K a caption of the pad), "enter ENTRY",
// "new" or "new N", "give up", "about", "exit", "choose ITEM" (an item of the menus by its name).
View move(Play &play, const std::string &what, std::int32_t answer)
{
    if (what.starts_with("key ")) {
        const std::string rest = what.substr(4);
        // "BS on " splits into the caption BS and an empty entry, as substr may start at the very
        // end of a string. Without " on ", find gives npos: the whole rest is the caption, and the
        // entry is empty.
        const std::size_t on = rest.find(" on ");
        const std::string caption = rest.substr(0, on);
        const std::string entry = on == std::string::npos ? "" : rest.substr(on + 4);
        std::int32_t key = 0;
        while (key < static_cast<std::int32_t>(padKeys.size()) && padKeys[static_cast<std::size_t>(key)].caption != caption)
            ++key;
        return play.pressKey(key, entry);
    }
    // What follows the first blank is passed on as it stands, so "enter  123" submits " 123" with
    // its blank, and a NUL stays in the entry.
    if (what.starts_with("enter "))
        return play.submit(what.substr(6));
    if (what == "give up")
        return play.giveUp();
    if (what == "about")
        return play.about();
    if (what == "exit")
        return play.exit();
    // "new" alone keeps the count, while "new -4" reaches stoi as "-4". A move that matches no
    // form also falls to this last branch, so a misspelt one ends in stoi's exception unless a
    // number stands from its fifth character on.
    View view = what.starts_with("choose ") ? play.choose(menuItem(what.substr(7)))
        : what == "new"                     ? play.newGame()
                                            : play.newGame(std::stoi(what.substr(4)));
    // A new game draws its own secret, so the row's is set again to keep the expected lines known.
    // A refused count, such as "new 6", starts nothing and leaves the secret and the turn as they
    // were.
    if (view.started)
        play.game().setAnswer(answer);
    return view;
}

// A view as the player sees it change: what the move set, then what the window always shows.
std::string seen(const View &view)
{
    // The optional parts add text when they are set, in a fixed order, so a move that does nothing
    // reads "| Zarn-4桁, 4 checked". view.history is left out; the Resume test compares it itself.
    std::string text;
    if (view.box)
        text += std::string(view.aboutBox ? "version " : "") + "box \"" + *view.box + "\" ";
    if (view.entry)
        text += "entry \"" + *view.entry + "\" ";
    if (view.started)
        text += "emptied history ";
    // A history line ends with CR LF, and these two characters are cut to keep the expected texts
    // on one line.
    if (view.historyLine)
        text += "line \"" + view.historyLine->substr(0, view.historyLine->size() - 2) + "\" ";
    if (view.focus == Focus::History)
        text += "focus history ";
    return text + "| " + view.caption + ", " + std::to_string(view.digits) + " checked"
        + (view.running ? "" : ", over") + (view.closes ? ", window closed" : "");
}

// The moves of a row are made one after another in the same Play. seen[i] is the text expected
// after moves[i], so both lists need the same length.
struct Moves {
    // GoogleTest makes this part of the test's name, so it must have no blanks or punctuation, and
    // no two rows of a table may share it.
    const char *name;
    // The secret as a number, shown at the width of the game: 123 is 0123 in a game of four digits
    // and 00123 in one of five.
    std::int32_t answer;
    std::vector<std::string> moves;
    std::vector<std::string> seen;
};

// GoogleTest finds this through the type's namespace and prints the row's name in place of its raw
// bytes.
void PrintTo(const Moves &moves, std::ostream *out)
{
    *out << moves.name;
}

class Window : public testing::TestWithParam<Moves> {};

TEST_P(Window, ShowsWhatEachMoveDoes)
{
    const Moves &row = GetParam();
    Play play(1);
    play.game().setAnswer(row.answer);
    std::vector<std::string> shown;
    for (const std::string &what : row.moves)
        shown.push_back(seen(move(play, what, row.answer)));
    EXPECT_EQ(shown, row.seen);
}

// Against 0123, the guess 1234 has 1, 2 and 3, each one place off, and a 4 the secret lacks: 0
// ヒット, 3 ブロー. BS removes a whole character, so 1😀 becomes 1 with no byte of the emoji left. Turns
// count scored guesses: after 123 and 12a4 are rejected, 1234 is still turn 1, and after four
// refused counts 4567 is turn 2 of the same game. Once the game is solved, a pad key changes
// nothing, while Enter rejects even 0123.
INSTANTIATE_TEST_SUITE_P(Play, Window, testing::Values(
    Moves{"PadDigitsGoAtTheEndAndTheFocusToTheHistory", 123, {"key 1", "key 0 on 1", "key 9 on 10"},
          {"entry \"1\" focus history | Zarn-4桁, 4 checked", "entry \"10\" focus history | Zarn-4桁, 4 checked",
           "entry \"109\" focus history | Zarn-4桁, 4 checked"}},
    Moves{"ClearAndBackspace", 123, {"key C on 12", "key BS on 12", "key BS on ", "key BS on 1😀", "key BS on 1é"},
          {"entry \"\" focus history | Zarn-4桁, 4 checked", "entry \"1\" focus history | Zarn-4桁, 4 checked",
           "entry \"\" focus history | Zarn-4桁, 4 checked", "entry \"1\" focus history | Zarn-4桁, 4 checked",
           "entry \"1\" focus history | Zarn-4桁, 4 checked"}},
    Moves{"PadSubmitScoresEmptiesAndFocusesTheHistory", 123, {"key ↓ on 1234"},
          {"entry \"\" line \" 1: 1234 - 0 ヒット/ 3 ブロー\" focus history | Zarn-4桁, 4 checked"}},
    Moves{"PadSubmitOfAShortEntryOpensTheBoxThenFocusesTheHistory", 123, {"key ↓ on 12"},
          {"box \"4桁の数値を入れてください\" entry \"\" focus history | Zarn-4桁, 4 checked"}},
    Moves{"EnterScoresAndLeavesTheFocus", 123, {"enter 1234", "enter 12"},
          {"entry \"\" line \" 1: 1234 - 0 ヒット/ 3 ブロー\" | Zarn-4桁, 4 checked",
           "box \"4桁の数値を入れてください\" entry \"\" | Zarn-4桁, 4 checked"}},
    Moves{"AnEntryWithANulIsNotCutAtIt", 123, {"enter " + std::string("012\0", 4), "enter " + std::string("0123\0", 5)},
          {"box \"4桁の数値を入れてください\" entry \"\" | Zarn-4桁, 4 checked",
           "box \"4桁の数値を入れてください\" entry \"\" | Zarn-4桁, 4 checked"}},
    Moves{"SolvingEndsTheGame", 123, {"enter 0123", "key 1", "enter 0123", "give up"},
          {"entry \"\" line \" 1: 0123 - 正解です。\" | Zarn-4桁, 4 checked, over",
           "| Zarn-4桁, 4 checked, over", "box \"4桁の数値を入れてください\" entry \"\" | Zarn-4桁, 4 checked, over",
           "| Zarn-4桁, 4 checked, over"}},
    Moves{"SolvingByThePadFocusesTheHistory", 123, {"key ↓ on 0123"},
          {"entry \"\" line \" 1: 0123 - 正解です。\" focus history | Zarn-4桁, 4 checked, over"}},
    Moves{"GivingUpRevealsAndEnds", 42, {"give up", "give up"},
          {"line \"正解は0042でした。\" | Zarn-4桁, 4 checked, over", "| Zarn-4桁, 4 checked, over"}},
    Moves{"NewGameEmptiesTheEntryAndHistoryAndKeepsTheCount", 123, {"new 5", "enter 12345", "new", "give up"},
          {"entry \"\" emptied history | Zarn-5桁, 5 checked", "entry \"\" line \" 1: 12345 - 0 ヒット/ 3 ブロー\" | Zarn-5桁, 5 checked",
           "entry \"\" emptied history | Zarn-5桁, 5 checked", "line \"正解は00123でした。\" | Zarn-5桁, 5 checked, over"}},
    Moves{"NewGameRestartsAnEndedGame", 7, {"new 3", "give up", "new", "key 1"},
          {"entry \"\" emptied history | Zarn-3桁, 3 checked", "line \"正解は007でした。\" | Zarn-3桁, 3 checked, over",
           "entry \"\" emptied history | Zarn-3桁, 3 checked", "entry \"1\" focus history | Zarn-3桁, 3 checked"}},
    Moves{"NoGameOfACountOutsideTheTable", 123, {"enter 1234", "new 6", "new 0", "new -4", "new 2147483647", "enter 4567"},
          {"entry \"\" line \" 1: 1234 - 0 ヒット/ 3 ブロー\" | Zarn-4桁, 4 checked",
           "box \"no game of 6 digits: a game has 3, 4, 5\" | Zarn-4桁, 4 checked",
           "box \"no game of 0 digits: a game has 3, 4, 5\" | Zarn-4桁, 4 checked",
           "box \"no game of -4 digits: a game has 3, 4, 5\" | Zarn-4桁, 4 checked",
           "box \"no game of 2147483647 digits: a game has 3, 4, 5\" | Zarn-4桁, 4 checked",
           "entry \"\" line \" 2: 4567 - 0 ヒット/ 0 ブロー\" | Zarn-4桁, 4 checked"}},
    Moves{"ARejectedEntryTakesNoTurn", 123, {"enter 123", "enter 12a4", "enter 1234"},
          {"box \"4桁の数値を入れてください\" entry \"\" | Zarn-4桁, 4 checked",
           "box \"4桁の数値を入れてください\" entry \"\" | Zarn-4桁, 4 checked",
           "entry \"\" line \" 1: 1234 - 0 ヒット/ 3 ブロー\" | Zarn-4桁, 4 checked"}},
    Moves{"ANewGameAfterTheEndCountsFromTurnOne", 123, {"give up", "new 4", "enter 5555"},
          {"line \"正解は0123でした。\" | Zarn-4桁, 4 checked, over",
           "entry \"\" emptied history | Zarn-4桁, 4 checked",
           "entry \"\" line \" 1: 5555 - 0 ヒット/ 0 ブロー\" | Zarn-4桁, 4 checked"}},
    Moves{"ANewCountDropsTheGameAndAsksForItsDigits", 123, {"enter 1234", "new 5", "enter 1234", "enter 12345"},
          {"entry \"\" line \" 1: 1234 - 0 ヒット/ 3 ブロー\" | Zarn-4桁, 4 checked",
           "entry \"\" emptied history | Zarn-5桁, 5 checked",
           "box \"5桁の数値を入れてください\" entry \"\" | Zarn-5桁, 5 checked",
           "entry \"\" line \" 1: 12345 - 0 ヒット/ 3 ブロー\" | Zarn-5桁, 5 checked"}},
    Moves{"AboutLeavesTheGameAlone", 123, {"about"},
          {"version box \"" + zarn::aboutText() + "\" | Zarn-4桁, 4 checked"}},
    Moves{"ExitClosesTheWindowAndLeavesTheGameAlone", 123, {"enter 1234", "exit"},
          {"entry \"\" line \" 1: 1234 - 0 ヒット/ 3 ブロー\" | Zarn-4桁, 4 checked", "| Zarn-4桁, 4 checked, window closed"}},
    Moves{"EachMenuItemDoesItsCommand", 77, {"choose menK5", "choose menK3", "choose menNew", "choose menDrop", "choose menK4",
                                             "choose KA1", "choose menExit"},
          {"entry \"\" emptied history | Zarn-5桁, 5 checked", "entry \"\" emptied history | Zarn-3桁, 3 checked",
           "entry \"\" emptied history | Zarn-3桁, 3 checked", "line \"正解は077でした。\" | Zarn-3桁, 3 checked, over",
           "entry \"\" emptied history | Zarn-4桁, 4 checked",
           "version box \"" + zarn::aboutText() + "\" | Zarn-4桁, 4 checked",
           "| Zarn-4桁, 4 checked, window closed"}},
    Moves{"ItemsThatOpenAMenuOrSeparateDoNothing", 123, {"choose K1", "choose K2", "choose KP1", "choose N1", "choose nothing"},
          {"| Zarn-4桁, 4 checked", "| Zarn-4桁, 4 checked", "| Zarn-4桁, 4 checked", "| Zarn-4桁, 4 checked",
           "| Zarn-4桁, 4 checked"}}
), [](const auto &info) { return info.param.name; });

TEST(Play, AnItemOutsideTheMenusDoesNothing)
{
    // One Play serves the three places, -1, the first past the end and one far beyond, so a change
    // made by one would also show in the next text.
    Play play(1);
    for (const std::int32_t item : {-1, static_cast<std::int32_t>(menuItems.size()), 1 << 30})
        EXPECT_EQ(seen(play.choose(item)), "| Zarn-4桁, 4 checked") << "item " << item;
}

// Each digit count has its item in 設定 > 桁数, in order, and no other item starts a game of a count.
TEST(Play, TheDigitCountItemsAreTheDigitCounts)
{
    // Items are collected in menu order, so the comparison fails for a count without an item, an
    // item without a count, a repeat or another order.
    std::vector<std::int32_t> items;
    for (const MenuItem &item : menuItems) {
        if (item.command == Command::DigitCount)
            items.push_back(item.digits);
    }
    EXPECT_EQ(items, std::vector<std::int32_t>(digitCounts.begin(), digitCounts.end()));
}

// A game played, then opened again from its snapshot in another run: the window shows the same
// game, and the next move does the same in both.
struct Kept {
    const char *name;
    std::int32_t answer;
    std::vector<std::string> moves;
    // Made in both games after the reopening, to bring out state the first view does not show,
    // such as the secret or the turn.
    std::string next;
};

void PrintTo(const Kept &kept, std::ostream *out)
{
    *out << kept.name;
}

class Resume : public testing::TestWithParam<Kept> {};

TEST_P(Resume, OpensTheSameGame)
{
    const Kept &row = GetParam();
    Play played(1);
    played.game().setAnswer(row.answer);
    // The expected history is built from the views: a new game empties it, and each line goes in
    // front of the older ones, as the window shows the newest on top.
    std::string history;
    for (const std::string &what : row.moves) {
        const View view = move(played, what, row.answer);
        if (view.started)
            history.clear();
        if (view.historyLine)
            history = *view.historyLine + history;
    }

    // Another seed than the first game's, so the secret has to come from the snapshot and not from
    // an equal draw.
    Play resumed(2);
    const View view = resumed.resume(played.snapshot());
    // A refusal must end the test here, since the next line dereferences the optional. An empty
    // history still counts as present, as in the row ANewGame.
    ASSERT_TRUE(view.history) << "the snapshot was refused: " << played.snapshot();
    EXPECT_EQ(*view.history, history);
    EXPECT_EQ(seen(view), seen(played.current()));
    EXPECT_EQ(resumed.snapshot(), played.snapshot());
    EXPECT_EQ(seen(move(resumed, row.next, row.answer)), seen(move(played, row.next, row.answer)));
}

std::vector<std::string> guesses(std::int32_t count)
{
    std::vector<std::string> moves{"new 5"};
    // The guesses go up in sevens, five digits wide: turn 0 gives 00000, turn 1 gives 00007 and
    // turn 999 gives 06993. None of the thousand is 99999, so the game is still running when the
    // row's next move solves it.
    for (std::int32_t turn = 0; turn < count; ++turn)
        moves.push_back("enter " + answerText(turn * 7 % 100000, 5));
    return moves;
}

// The rows reopen games under way, won and given up. In PlayingThreeDigits the 12 is rejected, so
// the snapshot holds just 700 and 070. After an ended game the next move shows that the end was
// kept: "key 1" after a win must change nothing.
INSTANTIATE_TEST_SUITE_P(Play, Resume, testing::Values(
    Kept{"ANewGame", 123, {}, "give up"},
    Kept{"PlayingThreeDigits", 7, {"new 3", "enter 700", "enter 12", "enter 070"}, "enter 123"},
    Kept{"PlayingFourDigitsAfterTypedForms", 123, {"enter  123", "enter +456", "enter $FF0"}, "give up"},
    Kept{"PlayingFiveDigits", 123, {"new 5", "enter 12345"}, "enter 00123"},
    Kept{"WonByEnter", 123, {"enter 1234", "enter 0123"}, "key 1"},
    Kept{"WonByThePad", 77, {"new 3", "key ↓ on 770", "key ↓ on 077"}, "give up"},
    Kept{"GivenUp", 42, {"enter 1234", "give up"}, "enter 0042"},
    Kept{"GivenUpAtOnce", 99999, {"new 5", "give up"}, "new"},
    Kept{"AThousandGuesses", 99999, guesses(1000), "enter 99999"}
), [](const auto &info) { return info.param.name; });

TEST(Play, ASnapshotNamesTheCountTheSecretHowTheGameStandsAndTheGuesses)
{
    Play play(1);
    play.game().setAnswer(123);
    play.submit("1234");
    play.submit(" 567");
    // The tag is followed by the count, the secret at that width, the standing and the guesses,
    // oldest first, the reverse of the history. The typed " 567" is kept as the 0567 it was scored
    // as.
    EXPECT_EQ(play.snapshot(), "zarn1 4 0123 playing 1234 0567");
    play.giveUp();
    EXPECT_EQ(play.snapshot(), "zarn1 4 0123 gave-up 1234 0567");
    // A new game drops the old guesses from the snapshot, so 007 is the first of this one, and it
    // equals the secret, as "won" requires.
    play.newGame(3);
    play.game().setAnswer(7);
    play.submit("007");
    EXPECT_EQ(play.snapshot(), "zarn1 3 007 won 007");
}

// Whatever a page finds in its storage: cut short, edited by hand, of another build, or no game
// the rules would have played. Each is refused, and the game under way goes on as it was.
TEST(Play, ASnapshotThatIsNoGameIsRefused)
{
    // Forms the entry field takes, such as hexadecimal or a leading blank, are refused here, as a
    // snapshot holds plain digits at full width. The NUL row gives its length, 26, for 25
    // characters and the NUL; without it the string would stop before the NUL and be a good
    // snapshot.
    const std::vector<std::pair<const char *, std::string>> refused{
        {"empty", ""},
        {"the tag alone", "zarn1"},
        {"another build's", "zarn2 4 0123 playing 1234"},
        {"the tag in capitals", "ZARN1 4 0123 playing 1234"},
        {"cut in the secret", "zarn1 4 01"},
        {"cut before the standing", "zarn1 4 0123"},
        {"cut in a guess", "zarn1 4 0123 playing 1234 56"},
        {"a count of 6", "zarn1 6 012345 playing"},
        {"a count of 2", "zarn1 2 01 playing"},
        {"a count with a zero", "zarn1 04 0123 playing"},
        {"a count with a sign", "zarn1 +4 0123 playing"},
        {"a secret too long", "zarn1 4 01234 playing"},
        {"a secret of letters", "zarn1 4 abcd playing"},
        {"a secret of full-width digits", "zarn1 4 ０１２３ playing"},
        {"a secret with a sign", "zarn1 4 -123 playing"},
        {"an unknown standing", "zarn1 4 0123 paused 1234"},
        {"a standing in capitals", "zarn1 4 0123 Playing 1234"},
        {"a guess too long", "zarn1 4 0123 playing 12345"},
        {"a guess in hexadecimal", "zarn1 4 0123 playing $FF0"},
        {"a guess with a leading blank", "zarn1 4 0123 playing  123"},
        {"a guess with a plus", "zarn1 4 0123 playing +123"},
        {"a guess with a minus", "zarn1 4 0123 playing -123"},
        {"an emoji for a guess", "zarn1 4 0123 playing 12😀"},
        {"two blanks", "zarn1 4 0123 playing 1234  5678"},
        {"a blank at the end", "zarn1 4 0123 playing 1234 "},
        {"a blank at the start", " zarn1 4 0123 playing 1234"},
        {"a line end", "zarn1 4 0123 playing 1234\r\n"},
        {"a tab", "zarn1	4 0123 playing 1234"},
        {"a NUL", std::string("zarn1 4 0123 playing 1234\0", 26)},
        {"bytes that are no UTF-8", "zarn1 4 0123 playing \xff\xfe\xfd\xfc"},
        {"won without a guess", "zarn1 4 0123 won"},
        {"won by a guess that does not solve", "zarn1 4 0123 won 1234"},
        {"playing after a solve", "zarn1 4 0123 playing 0123"},
        {"given up after a solve", "zarn1 4 0123 gave-up 0123"},
        {"a guess after the solving one", "zarn1 4 0123 won 0123 0123"},
        // Of another count than the game under way, refused only at a guess: nothing of it stays.
        {"of 3 digits, a guess cut short", "zarn1 3 012 playing 123 12"},
        {"of 5 digits, won by a guess that does not solve", "zarn1 5 01234 won 12345"},
        {"of 3 digits, playing after a solve", "zarn1 3 012 playing 012 345"},
        {"JSON", "{\"digits\":4,\"answer\":123}"},
    };
    for (const auto &[name, snapshot] : refused) {
        Play play(1);
        play.game().setAnswer(123);
        // The guess gives the game something to lose: its snapshot is "zarn1 4 0123 playing 1234",
        // so a changed count, secret or guess would show below.
        play.submit("1234");
        const std::string before = play.snapshot();
        const View view = play.resume(snapshot);
        // An absent history is how resume() reports a refusal; a game opened without guesses has
        // an empty one instead.
        EXPECT_FALSE(view.history) << name << ": opened a game";
        EXPECT_EQ(play.snapshot(), before) << name << ": the game under way changed";
        EXPECT_EQ(seen(view), "| Zarn-4桁, 4 checked") << name;
    }
}

// A player using voice control says what a key shows: its name holds its caption, first where the
// caption is letters. ↓ is a symbol, named by what it does.
TEST(Play, EachKeysNameHoldsWhatItShows)
{
    for (const PadKeyText &key : padKeys) {
        if (key.caption == "↓")
            continue;
        // True when the caption has no digit, as for C and BS, and false for 7.
        const bool letters = key.caption.find_first_of("0123456789") == std::string_view::npos;
        // The search minds upper and lower case. A name without the caption gives npos, which
        // fails both branches below, as npos is not 0 either.
        const std::size_t at = key.spokenName.find(key.caption);
        EXPECT_TRUE(letters ? at == 0 : at != std::string_view::npos)
            << "the key " << key.caption << " is called " << key.spokenName;
    }
}

TEST(Play, TheFirstGameHasTheDefaultCount)
{
    Play play(1);
    // The window's text and the constant are each held to 4, so a new default has to be changed
    // here in both places.
    EXPECT_EQ(seen(play.current()), "| Zarn-4桁, 4 checked");
    EXPECT_EQ(defaultDigits, 4);
}

} // namespace
