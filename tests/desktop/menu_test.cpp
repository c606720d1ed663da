// The game menu and the new-game button, in both states of a game.
#include "form_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The rows pair five commands with both states of a game. menK4 is there because it starts a game
// of the count already checked.
void FormTest::newGameCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("gameOver");
    QTest::addColumn<int>("digits");

    for (bool over : {false, true}) {
        const char *state = over ? "game over" : "game running";
        QTest::addRow("new game button, %s", state) << "Button1" << over << 4;
        QTest::addRow("新ゲーム item, %s", state) << "menNew" << over << 4;
        QTest::addRow("３桁 item, %s", state) << "menK3" << over << 3;
        QTest::addRow("４桁 item, already checked, %s", state) << "menK4" << over << 4;
        QTest::addRow("５桁 item, %s", state) << "menK5" << over << 5;
    }
}

void FormTest::newGameCommands()
{
    QFETCH(QString, command);
    QFETCH(bool, gameOver);
    QFETCH(int, digits);

    // The 4567 leaves a scored line in the history, so the empty history expected below must come
    // from the command. With gameOver the 0123 then solves the game, and the command has to enable
    // the controls again.
    typeAndSubmit("4567", Road::EnterKey);
    if (gameOver)
        typeAndSubmit("0123", Road::EnterKey);
    // A submitted entry is emptied, so leftover text is needed here to show that the command
    // itself clears the field.
    txtRes->setText("12");

    if (command == "Button1")
        QTest::mouseClick(Button1, Qt::LeftButton);
    else
        item(qPrintable(command))->trigger();

    QCOMPARE(form->windowTitle(), QString("Zarn-%1桁").arg(digits));
    // One name is expected, so the old count must lose its check mark, and menK4 must keep its own
    // when triggered while checked.
    QCOMPARE(checkedCounts(), QStringList{QString("menK%1").arg(digits)});
    QCOMPARE(scoredLines(), 0);
    QVERIFY(history().isEmpty());
    QVERIFY(txtRes->text().isEmpty());
    QVERIFY(txtRes->isEnabled());
    QVERIFY(pButtons->isEnabled());
    QVERIFY(menDrop->isEnabled());
    QVERIFY(messages.isEmpty());

    // Nines of the new count, such as 999 for menK3, must be scored as turn 1. The secret was
    // drawn at random, so the text after the dash is left unchecked.
    typeAndSubmit(QString(digits, '9'), Road::KeyPad);
    QVERIFY2(history().startsWith(" 1: " + QString(digits, '9') + " - "), qPrintable(history()));
}

void FormTest::newGameButtonTakesKeys_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("focusOnButton");

    QTest::newRow("Space on the focused button") << Qt::Key_Space << Qt::KeyboardModifiers() << true;
    QTest::newRow("Return on the focused button") << Qt::Key_Return << Qt::KeyboardModifiers() << true;
    QTest::newRow("keypad Enter on the focused button")
        << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("Alt+N from the entry field") << Qt::Key_N << Qt::KeyboardModifiers(Qt::AltModifier) << false;
}

void FormTest::newGameButtonTakesKeys()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, focusOnButton);

    typeAndSubmit("4567", Road::EnterKey);
    QWidget *focus = focusOnButton ? static_cast<QWidget *>(Button1) : txtRes;
    focus->setFocus();
    QTest::keyClick(focus, key, modifiers);
    // QTRY_COMPARE runs the event loop while it waits, so a click that takes effect a little after
    // the key press still counts.
    QTRY_COMPARE(scoredLines(), 0);
    QVERIFY(history().isEmpty());
    // The entry is empty here, so a key taken as a submission would have opened the box and left a
    // message.
    QVERIFY(messages.isEmpty());
}

void FormTest::givingUpRevealsTheSecret_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("guesses");
    QTest::addColumn<QString>("history");

    QTest::newRow("at once") << 42 << QStringList{} << "正解は0042でした。\n";
    // 4567 shares just its 4 with 0042, in another place: one ブロー. 2400 has the four digits of
    // 0042, none in its place: four ブロー. The reveal goes on top of the guesses.
    QTest::newRow("after guesses") << 42 << QStringList{"4567", "2400"}
        << "正解は0042でした。\n 2: 2400 - 0 ヒット/ 4 ブロー\n 1: 4567 - 0 ヒット/ 1 ブロー\n";
    QTest::newRow("answer zero") << 0 << QStringList{} << "正解は0000でした。\n";
}

void FormTest::givingUpRevealsTheSecret()
{
    QFETCH(int, answer);
    QFETCH(QStringList, guesses);
    QFETCH(QString, history);

    form->setAnswer(answer);
    for (const QString &guess : guesses)
        typeAndSubmit(guess, Road::EnterKey);
    txtRes->setText("98");

    menDrop->trigger();
    QCOMPARE(this->history(), history);
    QVERIFY(!menDrop->isEnabled());
    QVERIFY(!txtRes->isEnabled());
    QVERIFY(!pButtons->isEnabled());
    // Giving up leaves the entry as typed, unlike a new game, which empties it.
    QCOMPARE(txtRes->text(), "98");
    QCOMPARE(scoredLines(), guesses.size());
    QCOMPARE(form->windowTitle(), "Zarn-4桁");

    // Both controls are disabled now, so neither may add a second reveal line or a digit behind
    // the 98.
    menDrop->trigger();
    QTest::mouseClick(btnKeys[1], Qt::LeftButton);
    QCOMPARE(this->history(), history);
    QCOMPARE(txtRes->text(), "98");
}

void FormTest::noGivingUpAfterASolvedGame()
{
    typeAndSubmit("0123", Road::KeyPad);
    QVERIFY(!menDrop->isEnabled());
    menDrop->trigger();
    QCOMPARE(history(), " 1: 0123 - 正解です。\n");
}

void FormTest::fiveDigitsNeedFiveDigitGuesses()
{
    typeAndSubmit("4567", Road::EnterKey);
    item("menK5")->trigger();
    QCOMPARE(form->windowTitle(), "Zarn-5桁");

    typeAndSubmit("1234", Road::EnterKey);
    QCOMPARE(messages, QStringList{"5桁の数値を入れてください"});
    form->setAnswer(12345);
    // 12354 has 1, 2 and 3 in place and its last two digits swapped: 3 ヒット, 2 ブロー. It is turn 1
    // because the rejected 1234 took none.
    typeAndSubmit("12354", Road::KeyPad);
    QCOMPARE(history(), " 1: 12354 - 3 ヒット/ 2 ブロー\n");
    typeAndSubmit("12345", Road::EnterKey);
    QVERIFY(history().startsWith(" 2: 12345 - 正解です。\n"));

    // A secret drawn for five digits is shown with five.
    item("menK5")->trigger();
    menDrop->trigger();
    QVERIFY2(QRegularExpression("^正解は\\d{5}でした。\n$").match(history()).hasMatch(), qPrintable(history()));
}

// Adds to the table of the _data function that is running, so it has to be called from one. The
// test then fetches "gameOver".
void FormTest::gameStateRows()
{
    QTest::addColumn<bool>("gameOver");
    QTest::newRow("game running") << false;
    QTest::newRow("game over") << true;
}

void FormTest::aboutLeavesTheGameAlone_data()
{
    gameStateRows();
}

void FormTest::aboutLeavesTheGameAlone()
{
    QFETCH(bool, gameOver);

    typeAndSubmit("4567", Road::EnterKey);
    if (gameOver)
        menDrop->trigger();
    txtRes->setText("12");
    const QString before = history();

    item("KA1")->trigger();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0], QString::fromStdString(zarn::aboutText()));
    QCOMPARE(history(), before);
    QCOMPARE(txtRes->text(), "12");
    QCOMPARE(scoredLines(), 1);
    QCOMPARE(txtRes->isEnabled(), !gameOver);
    QCOMPARE(menDrop->isEnabled(), !gameOver);
    // The same secret, and the next turn: the version box changed nothing of the game.
    if (!gameOver) {
        typeAndSubmit("0123", Road::EnterKey);
        QVERIFY(history().startsWith(" 2: 0123 - 正解です。\n"));
    }
}

void FormTest::accessKeysReachTheCommands()
{
    // Each key goes to the popup active at that moment: after P that is the submenu, which takes
    // the 5. Waiting until the popups are gone keeps the next Alt key out of a menu still open.
    auto openAndChoose = [this](Qt::Key menu, const QList<Qt::Key> &keys) {
        QTest::keyClick(form.get(), menu, Qt::AltModifier);
        for (Qt::Key key : keys) {
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), key);
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
    };

    openAndChoose(Qt::Key_S, {Qt::Key_P, Qt::Key_5});
    QCOMPARE(form->windowTitle(), "Zarn-5桁");
    QCOMPARE(checkedCounts(), QStringList{"menK5"});

    form->setAnswer(42);
    openAndChoose(Qt::Key_G, {Qt::Key_D});
    QCOMPARE(history(), "正解は00042でした。\n");

    openAndChoose(Qt::Key_G, {Qt::Key_N});
    QVERIFY(history().isEmpty());
    QVERIFY(menDrop->isEnabled());

    // Alt+A runs its command with no popup in between, so the helper, which waits for one, does
    // not fit.
    QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(messages.size(), 1);
}

void FormTest::exitEndsTheLoopWithStatusZero_data()
{
    gameStateRows();
}

void FormTest::exitEndsTheLoopWithStatusZero()
{
    QFETCH(bool, gameOver);
    if (gameOver)
        menDrop->trigger();

    // exec() blocks until the loop ends, so the trigger is queued first and runs inside the loop.
    QTimer::singleShot(0, item("menExit"), &QAction::trigger);
    // Ends a loop the item failed to end; dies with this test, so it can't end a later one.
    QTimer watchdog;
    // Status 99 can't be taken for the 0 expected below, so a timeout shows as a failure.
    watchdog.callOnTimeout([] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
}

