// Input no player should send, as the window takes it: pastes of any size and script, control
// characters, input-method text, a very long game, and input aimed at the window behind the box.
#include "form_test.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "rules.h"

namespace {

enum class Entry { Paste, InputMethod, Typed };

} // namespace

Q_DECLARE_METATYPE(Entry)

void FormTest::hostileInput_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("history");  // empty: rejected with the entry message

    // Which entries the rules accept is the rules' own tests'. Here, what reaches the rules is what
    // the player put in the field, whole and as it stands, by each way into it: texts a window
    // could cut, trim or clean on the way, which would then be scored.
    const struct {
        const char *name;
        Entry entry;
        QString text;
        int digits;
        QString history;
    } rows[] = {
        {"1 MB paste", Entry::Paste, QString(1'000'000, '7'), 4, {}},
        {"NUL after a guess", Entry::Paste, QString::fromUtf8("0123\0", 5), 4, {}},
        {"CR LF after a guess", Entry::Paste, "0123\r\n", 4, {}},
        {"right-to-left mark before a guess", Entry::Paste, "\u200F0123", 4, {}},
        {"combining accent in a guess", Entry::Paste, "01\u030123", 4, {}},
        {"full-width digits by input method", Entry::InputMethod, "１２３４", 4, {}},
        {"right-to-left digits", Entry::Paste, "١٢٣٤", 4, {}},
        {"trailing blank after a guess", Entry::Typed, "0123 ", 4, {}},
        {"minus zeros in a game of 5", Entry::Typed, "-0000", 5, {}},
        {"hex solving", Entry::Typed, "$07B", 4, " 1: 0123 - 正解です。\n"},
        {"leading blanks", Entry::Typed, "  12", 4, " 1: 0012 - 1 ヒット/ 2 ブロー\n"},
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

    if (digits != 4)
        item(qPrintable(QString("menK%1").arg(digits)))->trigger();
    form->setAnswer(123);
    txtRes->setFocus();

    switch (entry) {
    case Entry::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(txtRes, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(txtRes, &commit);
        break;
    }
    case Entry::Typed:
        QTest::keyClicks(txtRes, text);
        break;
    }
    QCOMPARE(txtRes->text().size(), text.size());

    submit(road);
    const QString message = QString("%1桁の数値を入れてください").arg(digits);
    QCOMPARE(messages, history.isEmpty() ? QStringList{message} : QStringList{});
    QCOMPARE(this->history(), history);
    QCOMPARE(scoredLines(), history.isEmpty() ? 0 : 1);
    QVERIFY(txtRes->text().isEmpty());
}

void FormTest::longGameKeepsEveryLine()
{
    constexpr int guesses = 10'000;
    std::string expected;
    for (int turn = 1; turn <= guesses; ++turn) {
        typeAndSubmit("4567", turn % 2 ? Road::EnterKey : Road::KeyPad);
        expected.insert(0, zarn::historyLine(turn, 4567, {0, 0}, 4));
    }
    QString text = QString::fromStdString(expected);
    text.replace("\r\n", "\n");
    QCOMPARE(history(), text);
    for (const char *line : {"\n 9: 4567 - ", "\n10: 4567 - ", "\n100: 4567 - "})
        QVERIFY2(history().contains(line), line);
    QVERIFY(history().startsWith("10000: 4567 - 0 ヒット/ 0 ブロー\n"));
    QVERIFY(history().endsWith("\n 1: 4567 - 0 ヒット/ 0 ブロー\n"));

    QTest::mouseClick(Button1, Qt::LeftButton);
    QVERIFY(history().isEmpty());
    typeAndSubmit("4567", Road::EnterKey);
    QVERIFY(history().startsWith(" 1: 4567 - "));
}

void FormTest::mainWindowIgnoresInputWhileTheBoxIsOpen()
{
    QWindow *window = form->windowHandle();
    QPushButton *key = btnKeys[5];
    const QPoint keyCentre = key->mapTo(form.get(), key->rect().center());

    // Without a box, the same clicks and typing do reach the game.
    txtRes->setFocus();
    QTest::mouseClick(window, Qt::LeftButton, {}, keyCentre);
    QCOMPARE(txtRes->text(), "5");
    txtRes->setFocus();
    QTest::keyClick(window, Qt::Key_7);
    QCOMPARE(txtRes->text(), "57");

    QString entryWhileOpen;
    int boxes = 0;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        ++boxes;
        QTest::mouseClick(window, Qt::LeftButton, {}, keyCentre);
        QTest::keyClick(window, Qt::Key_1);
        QTest::keyClick(window, Qt::Key_Return);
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
    QCOMPARE(scoredLines(), 0);
}
