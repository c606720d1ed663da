// Japanese throughout, Qt's own texts included, and names a screen reader can speak.
#include "form_test.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// What a screen reader is told to say at once: the notifications that show.
QStringList announced;

// Appends to the shared list in the order events arrive. The source can be null when the event's
// object has no accessible interface, so it is tested before its role is asked for.
void recordAnnouncement(QAccessibleEvent *event)
{
    const QAccessibleInterface *source = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && source && source->role() == QAccessible::Notification)
        announced << source->text(QAccessible::Name);
}

// Listens as a screen reader would until the returned guard goes. Qt tells the handler only
// while a reader is there, which the platform decides.
[[nodiscard]] auto screenReaderListening()
{
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    // Emptied here and not in the guard, so the list starts clean for each listener and can still
    // be read after listening has ended.
    announced.clear();
    QAccessible::installUpdateHandler(recordAnnouncement);
    platform->setActive(true);
    // The pointer is captured by value because the guard outlives this function. Removing the
    // handler keeps later tests from adding to the list.
    return qScopeGuard([platform] {
        platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    });
}

} // namespace

void FormTest::qtTextsAreJapanese()
{
    auto texts = [](QMenu *created) {
        // The caller owns a menu made by createStandardContextMenu(), so it is deleted when the
        // lambda returns; the texts are copied out before that.
        const std::unique_ptr<QMenu> menu(created);
        QStringList result;
        // What follows the tab is the shortcut Qt adds, so "貼り付け(&P)\tCtrl+V" is kept as
        // "貼り付け(&P)". The contains() checks compare whole entries and would miss it otherwise.
        for (const QAction *action : menu->actions())
            result << action->text().section('\t', 0, 0);
        return result;
    };
    const QStringList entryMenu = texts(txtRes->createStandardContextMenu());
    QVERIFY2(entryMenu.contains("元に戻す(&U)") && entryMenu.contains("貼り付け(&P)"),
             qPrintable(entryMenu.join(", ")));
    const QStringList historyMenu = texts(memRes->createStandardContextMenu());
    QVERIFY2(historyMenu.contains("コピー(&C)") && historyMenu.contains("すべてを選択"),
             qPrintable(historyMenu.join(", ")));
}

// What a screen reader says, written out here rather than taken from the engine's table: this test
// is their oracle.
void FormTest::accessibleNames_data()
{
    QTest::addColumn<QString>("caption");  // the control's object name, or a key's caption
    QTest::addColumn<QString>("name");

    QTest::newRow("entry field") << "txtRes" << "予想の入力欄";
    QTest::newRow("history box") << "memRes" << "予想の履歴";
    QTest::newRow("new game button") << "Button1" << "新ゲーム";
    QTest::newRow("key pad") << "pButtons" << "数字キー";
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("key %d", digit) << QString::number(digit) << QString("数字 %1").arg(digit);
    QTest::newRow("key C") << "C" << "C 入力を消去";
    QTest::newRow("key BS") << "BS" << "BS 一文字消去";
    QTest::newRow("key ↓") << "↓" << "予想を確定";
}

void FormTest::accessibleNames()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);

    // The local hides the method of the same name, hence this->. A caption that matches nothing
    // gives null and stops the test at the next line.
    QWidget *control = this->control(caption);
    QVERIFY(control);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), name);
    // Controls that are no push buttons skip this check. Button1 is found by its object name, so
    // its row's caption is not the text it shows and is spelled out here.
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), button == Button1 ? "新ゲーム(&N)" : caption);
}

// Each move captures the test object and not a widget, so it reads txtRes and the other members
// when it runs, after init() has built the form for that row.
void FormTest::newLinesAreAnnounced_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<QStringList>("spoken");
    QTest::addColumn<QString>("focus");  // the object name of the control with the focus after it

    // init() sets the secret to 0123, and 4567 shares no digit with it, hence no hits and no
    // blows.
    const QString scored = " 1: 4567 - 0 ヒット/ 0 ブロー";
    QTest::newRow("scored guess by Enter") << Move([this] { typeAndSubmit("4567", Road::EnterKey); })
        << QStringList{scored} << "txtRes";
    QTest::newRow("scored guess by the ↓ key") << Move([this] { typeAndSubmit("4567", Road::KeyPad); })
        << QStringList{scored} << "memRes";
    // Two guesses give two announcements in the order they were made, though the history box shows
    // the newer one on top. The solved game leaves no control focused, written as an empty name.
    QTest::newRow("solving guess after another") << Move([this] {
        typeAndSubmit("4567", Road::EnterKey);
        typeAndSubmit("0123", Road::EnterKey);
    }) << QStringList{scored, " 2: 0123 - 正解です。"} << "";
    QTest::newRow("giving up") << Move([this] { menDrop->trigger(); }) << QStringList{"正解は0123でした。"} << "";
    // A rejected entry goes to the message box function, which init() replaces with a recorder,
    // and adds no history line to announce.
    QTest::newRow("rejected entry") << Move([this] { typeAndSubmit("12", Road::EnterKey); }) << QStringList{}
        << "txtRes";
    QTest::newRow("new game") << Move([this] { item("menNew")->trigger(); }) << QStringList{} << "txtRes";
    QTest::newRow("digit count") << Move([this] { item("menK3")->trigger(); }) << QStringList{} << "txtRes";
}

// The inner block ends the listening before anything is compared, so the list holds what the move
// caused and nothing from the later grabs.
void FormTest::newLinesAreAnnounced()
{
    QFETCH(Move, move);
    QFETCH(QStringList, spoken);
    QFETCH(QString, focus);

    {
        const auto listening = screenReaderListening();
        move();
    }
    QCOMPARE(announced, spoken);
    const QWidget *focused = QApplication::focusWidget();
    // Without a focused widget the name is a null QString, which compares equal to the "" of the
    // rows.
    QCOMPARE(focused ? focused->objectName() : QString(), focus);

    // What announces draws nothing.
    const QImage look = form->grab().toImage();
    // The announcer has to be a visible widget while the first picture is taken; if it painted
    // even one pixel, hiding it would change the second.
    form->findChild<QWidget *>("announcer")->hide();
    QCOMPARE(form->grab().toImage(), look);
}

void FormTest::historyIsReadOnly_data()
{
    QTest::addColumn<Move>("typing");

    QTest::newRow("digits") << Move([this] { QTest::keyClicks(memRes, "1234"); });
    QTest::newRow("Enter") << Move([this] { QTest::keyClick(memRes, Qt::Key_Return); });
    // End comes before Backspace and Home before Delete, so that each key has a character next to
    // the caret that an editable box would lose.
    QTest::newRow("Backspace and Delete") << Move([this] {
        QTest::keyClick(memRes, Qt::Key_End);
        QTest::keyClick(memRes, Qt::Key_Backspace);
        QTest::keyClick(memRes, Qt::Key_Home);
        QTest::keyClick(memRes, Qt::Key_Delete);
    });
    QTest::newRow("cut all") << Move([this] {
        QTest::keySequence(memRes, QKeySequence::SelectAll);
        QTest::keySequence(memRes, QKeySequence::Cut);
    });
    // The clipboard is filled first, since pasting from an empty one would change nothing in an
    // editable box either.
    QTest::newRow("paste") << Move([this] {
        QApplication::clipboard()->setText("9999");
        QTest::keySequence(memRes, QKeySequence::Paste);
    });
    // As a Japanese input method commits what was typed, to a control that takes input methods.
    QTest::newRow("input method") << Move([this] {
        // The commit is sent if the box says it takes input methods. A box that answers no would
        // get none from the platform, so the row then passes without one.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(memRes, &query);
        if (query.value(Qt::ImEnabled).toBool()) {
            QInputMethodEvent commit;
            commit.setCommitString("９９９９");
            QApplication::sendEvent(memRes, &commit);
        }
    });
}

void FormTest::historyIsReadOnly()
{
    QFETCH(Move, typing);

    // One scored line is put in first, so the deleting and cutting rows have text to work on.
    typeAndSubmit("4567", Road::EnterKey);
    const QString before = history();
    memRes->setFocus();
    typing();
    QCOMPARE(history(), before);

    // The accessible state is asked separately, because a box can refuse edits and still be
    // described as editable.
    const QAccessible::State state = QAccessible::queryAccessibleInterface(memRes)->state();
    QVERIFY2(state.readOnly && !state.editable, "a screen reader calls the history editable");
}

void FormTest::keyboardCopiesFromTheHistory_data()
{
    QTest::addColumn<QKeySequence>("selection");
    QTest::addColumn<QString>("copied");

    // After each guess the caret stands at the very start, where the newest line is, so Shift+End
    // from there selects exactly that line, without its line break.
    const QString newest = " 2: 4568 - 0 ヒット/ 0 ブロー";
    const QString oldest = " 1: 4567 - 0 ヒット/ 0 ブロー";
    QTest::newRow("the newest line, Shift+End") << QKeySequence(QKeySequence::SelectEndOfLine) << newest;
    QTest::newRow("everything, Ctrl+A") << QKeySequence(QKeySequence::SelectAll)
        << newest + '\n' + oldest + '\n';
}

// A player without a mouse selects and copies lines of the history as anyone else does.
void FormTest::keyboardCopiesFromTheHistory()
{
    QFETCH(QKeySequence, selection);
    QFETCH(QString, copied);

    typeAndSubmit("4567", Road::EnterKey);
    typeAndSubmit("4568", Road::EnterKey);
    // Cleared so that text left by an earlier row cannot pass for a fresh copy.
    QApplication::clipboard()->clear();
    memRes->setFocus();
    QTest::keySequence(memRes, selection);
    QTest::keySequence(memRes, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), copied);
    // Exactly one format is expected; a rich text version beside the plain one would fail here.
    QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
}
