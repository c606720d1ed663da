// Input no player should send, and odd number forms the rules accept: pastes of any size and
// script, control characters, input-method text, a very long game, and input aimed at the window
// behind the box.
#include "form_test.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "rules.h"

namespace {

// Puts text into the entry field by one of three ways, submits it, and compares the messages, the
// history, the turn count and the emptied field with what the row expects. Each row of the first
// table runs once per road, so both ways of submitting must give the same result. The other two
// tests play one very long game, and send clicks and keys to the main window while a modal box is
// open. They count on a secret of 0123, which shares no digit with the 4567 they keep guessing.
enum class Entry { Paste, InputMethod, Typed };

} // namespace

// QVariant carries the table's cells to QFETCH, so Entry has to be known to Qt's metatypes. The
// macro specialises a Qt template, which is why it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Entry)

void FormTest::hostileInput_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("history");  // empty: rejected with the entry message

    // Many rejected texts are as long as the game has digits, so their length alone can't be what
    // fails them: 😀😀 is 4 UTF-16 units, 12 plus CR LF is 4, and -0000 is 5 in a five-digit game.
    // The scored rows are read as numbers and padded: $0FF is 255, shown as 0255, which against
    // 0123 has the 0 in place and the 2 elsewhere, so 1 hit and 1 blow.
    const struct {
        const char *name;
        Entry entry;
        QString text;
        int digits;
        QString history;
    } rows[] = {
        {"1 MB paste", Entry::Paste, QString(1'000'000, '7'), 4, {}},
        {"NUL", Entry::Paste, QString::fromUtf8("12\0" "3", 4), 4, {}},
        {"tab", Entry::Paste, "1\t23", 4, {}},
        {"line feed", Entry::Paste, "1\n23", 4, {}},
        {"CR LF", Entry::Paste, "12\r\n", 4, {}},
        {"emoji", Entry::Paste, "😀😀", 4, {}},
        {"right-to-left digits", Entry::Paste, "١٢٣٤", 4, {}},
        {"right-to-left mark", Entry::Paste, "\u200F123", 4, {}},
        {"combining accent", Entry::Paste, "1\u030123", 4, {}},
        {"full-width digits by input method", Entry::InputMethod, "１２３４", 4, {}},
        {"minus zeros", Entry::Typed, "-0000", 5, {}},
        {"dollar alone", Entry::Typed, "$", 4, {}},
        {"plus alone", Entry::Typed, "+", 4, {}},
        {"two plus signs", Entry::Typed, "++12", 4, {}},
        {"minus inside hex", Entry::Typed, "$-12", 4, {}},
        {"C hex prefix", Entry::Typed, "0x12", 4, {}},
        {"leading tab", Entry::Paste, "\t123", 4, {}},
        {"200,000 digits", Entry::Paste, QString(200'000, '1'), 4, {}},
        {"blanks only", Entry::Typed, "    ", 4, {}},
        {"trailing blank", Entry::Typed, "123 ", 4, {}},
        {"minus sign", Entry::Typed, "-123", 4, {}},
        {"hex", Entry::Typed, "$0FF", 4, " 1: 0255 - 1 ヒット/ 1 ブロー\n"},
        {"lower-case hex", Entry::Typed, "$07a", 4, " 1: 0122 - 3 ヒット/ 0 ブロー\n"},
        {"hex solving", Entry::Typed, "$07B", 4, " 1: 0123 - 正解です。\n"},
        {"leading blanks", Entry::Typed, "  12", 4, " 1: 0012 - 1 ヒット/ 2 ブロー\n"},
        {"plus sign", Entry::Typed, "+012", 4, " 1: 0012 - 1 ヒット/ 2 ブロー\n"},
        {"plus and blank", Entry::Typed, " +12", 4, " 1: 0012 - 1 ヒット/ 2 ブロー\n"},
    };
    for (auto [road, roadName] : {std::pair{Road::KeyPad, "↓"}, std::pair{Road::EnterKey, "Enter"}}) {
        for (const auto &row : rows)
            QTest::addRow("%s, %s", roadName, row.name) << road << row.entry << row.text << row.digits << row.history;
    }
}

void FormTest::hostileInput()
{
    QFETCH(Road, road);
    QFETCH(Entry, entry);
    QFETCH(QString, text);
    QFETCH(int, digits);
    QFETCH(QString, history);

    // A game of four digits is the starting state, so the menu is needed just for other counts.
    if (digits != 4)
        item(qPrintable(QString("menK%1").arg(digits)))->trigger();
    // Has to follow the menu command, because a new game draws its own secret and would replace
    // this one.
    form->play.game().setAnswer(123);
    txtRes->setFocus();

    switch (entry) {
    case Entry::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(txtRes, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::InputMethod: {
        // The text arrives as a finished commit from an input method, with no key events.
        // sendEvent delivers it before returning, so the event can live on the stack.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(txtRes, &commit);
        break;
    }
    case Entry::Typed:
        QTest::keyClicks(txtRes, text);
        break;
    }
    // The field must hold the whole text before it is submitted. If it cut the million sevens down
    // to 7777, that would be a valid guess and the row would test something else.
    QCOMPARE(txtRes->text().size(), text.size());

    submit(road);
    const QString message = QString("%1桁の数値を入れてください").arg(digits);
    QCOMPARE(messages, history.isEmpty() ? QStringList{message} : QStringList{});
    // The fetched column hides the member function of the same name, hence this->.
    QCOMPARE(this->history(), history);
    QCOMPARE(form->play.game().turn(), history.isEmpty() ? 0 : 1);
    QVERIFY(txtRes->text().isEmpty());
}

void FormTest::longGameKeepsEveryLine()
{
    constexpr int guesses = 10'000;
    std::string expected;
    for (int turn = 1; turn <= guesses; ++turn) {
        // Odd turns go by Enter and even ones by the pad, so both roads feed the same history.
        typeAndSubmit("4567", turn % 2 ? Road::EnterKey : Road::KeyPad);
        // The newest line goes on top, so each expected line is put in front of the earlier ones.
        expected.insert(0, zarn::historyLine(turn, 4567, {0, 0}, 4));
    }
    QString text = QString::fromStdString(expected);
    // Lines are made with CR LF, but the text box hands its text back with bare line feeds.
    text.replace("\r\n", "\n");
    QCOMPARE(history(), text);
    // Turn numbers are padded to two places: 9 gets a blank, 10 and 100 none. The line feed in
    // front ties the match to the start of a line.
    for (const char *line : {"\n 9: 4567 - ", "\n10: 4567 - ", "\n100: 4567 - "})
        QVERIFY2(history().contains(line), line);
    QVERIFY(history().startsWith("10000: 4567 - 0 ヒット/ 0 ブロー\n"));
    QVERIFY(history().endsWith("\n 1: 4567 - 0 ヒット/ 0 ブロー\n"));

    QTest::mouseClick(Button1, Qt::LeftButton);
    QVERIFY(history().isEmpty());
    typeAndSubmit("4567", Road::EnterKey);
    // The new game has drawn a secret of its own, so the score is unknown and just the turn and
    // guess are compared.
    QVERIFY(history().startsWith(" 1: 4567 - "));
}

void FormTest::mainWindowIgnoresInputWhileTheBoxIsOpen()
{
    // Input aimed at the window takes the route of real window-system events, where Qt holds back
    // what is meant for a window behind a modal box. Events sent straight to a widget would skip
    // that.
    QWindow *window = form->windowHandle();
    QPushButton *key = form->btnKeys[5];
    const QPoint keyCentre = key->mapTo(form.get(), key->rect().center());

    // Without a box, the same clicks and typing do reach the game.
    txtRes->setFocus();
    QTest::mouseClick(window, Qt::LeftButton, {}, keyCentre);
    QCOMPARE(txtRes->text(), "5");
    // The click on the pad took the focus away from the entry, and a key sent to the window goes
    // to the widget with the focus.
    txtRes->setFocus();
    QTest::keyClick(window, Qt::Key_7);
    QCOMPARE(txtRes->text(), "57");

    QString entryWhileOpen;
    int boxes = 0;
    // Queued before the submit, because the Return below does not come back until the box closes.
    // The box's own event loop runs this. If no box is open it leaves boxes at 0, and the count
    // after the submit fails.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        ++boxes;
        QTest::mouseClick(window, Qt::LeftButton, {}, keyCentre);
        QTest::keyClick(window, Qt::Key_1);
        QTest::keyClick(window, Qt::Key_Return);
        // Read while the box is still open, since the entry is empty once the submit has finished.
        entryWhileOpen = txtRes->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    form->setMessageBox(messageBox);
    txtRes->setFocus();
    QTest::keyClick(txtRes, Qt::Key_Return);

    QCOMPARE(boxes, 1);
    QCOMPARE(entryWhileOpen, "57");
    QVERIFY(txtRes->text().isEmpty());
    QVERIFY(history().isEmpty());
    QCOMPARE(form->play.game().turn(), 0);
}
