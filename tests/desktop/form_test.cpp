// The window as the game starts, the key pad, typing, Enter and the message box.
#include "form_test.h"

#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>

namespace {

// Like the platform themes that put an icon on every dialog button.
class ButtonIconStyle : public QProxyStyle
{
public:
    ButtonIconStyle() : QProxyStyle("Fusion") {}

    // Changes the answer to one hint and passes the rest on, so the drawing differs from plain
    // Fusion by the dialog button icons alone.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// These are keys that QStyleFactory knows. iconTheme below is no such key but a marker that
// drawnIn() compares with, and it doubles as the row name.
const QStringList qtStyles = {"Fusion", "Windows"};
const QString iconTheme = "a theme with icons on dialog buttons";

// Draws the application in the named style until the returned guard goes.
[[nodiscard]] auto drawnIn(const QString &style)
{
    // The name is kept and not the style pointer, because setStyle() deletes the style it
    // replaces. The guard makes a new one from the name.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(style == iconTheme ? new ButtonIconStyle : QStyleFactory::create(style));
    return qScopeGuard([before] { QApplication::setStyle(before); });
}

} // namespace

// Qt Test runs this once, before the first init(), so the translations are in place before any
// form is built.
void FormTest::initTestCase()
{
    QApplication::setApplicationName("Zarn");
    loadQtTranslations();
}

// Qt Test runs this before each test function and again for each data row, so every row starts
// with a new form, a new game and an empty message list. The child pointers must be looked up
// again each time, since cleanup() destroys the widgets they pointed to.
void FormTest::init()
{
    form = std::make_unique<TForm1>();
    messages.clear();
    // Messages are recorded and not shown, because a modal box would hold up the test. Tests of
    // the real box replace this function with messageBox.
    form->setMessageBox([this](const QString &text) { messages << text; });
    txtRes = form->findChild<QLineEdit *>("txtRes");
    memRes = form->findChild<QPlainTextEdit *>("memRes");
    pButtons = form->findChild<QWidget *>("pButtons");
    Button1 = form->findChild<QPushButton *>("Button1");
    menDrop = form->findChild<QAction *>("menDrop");
    // A missing child ends init() here, before pButtons is used on the next line.
    QVERIFY(txtRes && memRes && pButtons && Button1 && menDrop);
    // Children come in the order they were added, and tests index this list by it: 0 to 9 are the
    // digit keys, 10 is C, 11 is BS. The size check catches a stray button that would shift the
    // indexes.
    btnKeys = pButtons->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(btnKeys.size(), qsizetype(zarn::padKeys.size()));
    // The secret is a number, so in the four-digit game 123 stands for 0123. The scores expected
    // throughout the tests follow from it.
    form->setAnswer(123);
    form->show();
    // Focus and key checks need the active window; before that QApplication::focusWidget() can
    // still be null.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

// Destroys the form with its children, so txtRes, btnKeys and the other pointers dangle until the
// next init().
void FormTest::cleanup()
{
    form.reset();
}

// Tries the object name first and then the caption of a pad key, so one table column can name both
// kinds. The result is null when neither matches, and callers check it.
QWidget *FormTest::control(const QString &name) const
{
    if (auto *widget = form->findChild<QWidget *>(name))
        return widget;
    const auto key = std::ranges::find_if(btnKeys, [&](const QPushButton *k) { return k->text() == name; });
    return key != btnKeys.end() ? *key : nullptr;
}

// setText() replaces what the field holds, so the entry is exactly this text even if an earlier
// one was left there.
void FormTest::typeAndSubmit(const QString &text, Road road)
{
    txtRes->setText(text);
    submit(road);
}

// The two roads differ in where they leave the focus: a click on the pad moves it to the history,
// Enter keeps it in the entry field while the game goes on.
void FormTest::submit(Road road)
{
    if (road == Road::KeyPad)
        QTest::mouseClick(btnKeys[zarn::submitKey], Qt::LeftButton);
    else
        QTest::keyClick(txtRes, Qt::Key_Return);
}

// Sends one half of an Enter straight to the field, whatever has the focus, so a test can leave
// out the press or the release, or mark it as a repeat. sendEvent() does not take ownership, so
// the event can live on the stack.
void FormTest::sendKey(QEvent::Type type, bool autoRepeat)
{
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, "\r", autoRepeat);
    QApplication::sendEvent(txtRes, &event);
}

// Counts lines that start with a turn number, such as " 1: " or "12: ". The line that reveals the
// secret has no number and is not counted.
int FormTest::scoredLines() const
{
    static const QRegularExpression scored("^ ?\\d+: ", QRegularExpression::MultilineOption);
    int lines = 0;
    // The iterator moves on in the loop's last part, since the matches themselves are not needed.
    for (auto matches = scored.globalMatch(history()); matches.hasNext(); matches.next())
        ++lines;
    return lines;
}

// Returns all checked names in menu order and not the first one found, so two counts checked at
// once show up in a comparison.
QStringList FormTest::checkedCounts() const
{
    QStringList checked;
    for (const char *name : {"menK3", "menK4", "menK5"})
        if (item(name)->isChecked())
            checked << name;
    return checked;
}

// Runs straight after init() and does nothing of its own, so it sees the form as it opens.
void FormTest::startsWithAFourDigitGame()
{
    QCOMPARE(form->windowTitle(), "Zarn-4桁");
    QCOMPARE(QApplication::focusWidget(), txtRes);
    QCOMPARE(scoredLines(), 0);
    QVERIFY(txtRes->isEnabled());
    QVERIFY(pButtons->isEnabled());
    QVERIFY(menDrop->isEnabled());
    for (QPushButton *key : btnKeys)
        QVERIFY(key->isEnabled());
    QVERIFY(txtRes->text().isEmpty());
    QVERIFY(history().isEmpty());
    QVERIFY(memRes->isReadOnly());
    QCOMPARE(memRes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memRes->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(form->findChild<QAction *>("menK4")->isChecked());
    QVERIFY(!form->findChild<QAction *>("menK3")->isChecked());
    QVERIFY(!form->findChild<QAction *>("menK5")->isChecked());
    QCOMPARE(form->windowIconText(), "Zarn");
    QVERIFY(!form->windowIcon().isNull());
    // value(0) gives an invalid size for an icon without any, which fails the comparison and does
    // not index past the end.
    QCOMPARE(form->windowIcon().availableSizes().value(0), QSize(32, 32));
}

void FormTest::layout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("key pad panel") << "pButtons" << QRect(8, 48, 113, 177);
    QTest::newRow("entry field") << "txtRes" << QRect(8, 8, 97, 26);
    QTest::newRow("history box") << "memRes" << QRect(136, 8, 321, 273);
    QTest::newRow("new game button") << "Button1" << QRect(8, 248, 89, 33);
    // Positions are relative to the pad. Three keys fill a row, with steps of 40 across and 36
    // down from (0, 8): key 8 is in the third column of the third row, at 80 and 8 + 2 * 36 = 80,
    // and ↓ opens the fifth row at 8 + 4 * 36 = 152.
    const struct { const char *caption; int left, top; } keys[] = {
        {"0", 0, 8}, {"1", 40, 8}, {"2", 80, 8}, {"3", 0, 44}, {"4", 40, 44}, {"5", 80, 44},
        {"6", 0, 80}, {"7", 40, 80}, {"8", 80, 80}, {"9", 0, 116}, {"C", 40, 116}, {"BS", 80, 116},
        {"↓", 0, 152},
    };
    for (const auto &key : keys)
        QTest::addRow("key %s", key.caption) << key.caption << QRect(key.left, key.top, 32, 24);
}

void FormTest::layout()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);

    // this-> reaches the method, which the fetched string of the same name hides.
    QWidget *widget = this->control(control);
    QVERIFY(widget);
    // Pad keys get two more checks. Their parent must be the pad, or the coordinates in the table
    // would mean something else, and they must not take the focus when clicked.
    if (std::ranges::find(btnKeys, widget) != btnKeys.end()) {
        QCOMPARE(widget->parentWidget(), pButtons);
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(widget->geometry(), geometry);

    QWidget *client = form->centralWidget();
    QCOMPARE(client->size(), QSize(470, 298));
    // QRect::bottom() is the last row inside the rectangle, so a bar 20 pixels high at the top
    // ends at 19 and the client area starts at 20.
    QCOMPARE(client->y(), form->menuBar()->geometry().bottom() + 1);
    // Equal limits mean the window cannot be resized.
    QCOMPARE(form->minimumSize(), form->maximumSize());
}

// Compares two things: font() gives the family that was asked for, QFontInfo the one the system
// found for it. The last three checks therefore depend on the IPA fonts being installed and chosen
// as the fallback.
void FormTest::fontsFallBackToJapaneseFaces()
{
    QCOMPARE(form->font().family(), "ＭＳ Ｐゴシック");
    QCOMPARE(Button1->font().pixelSize(), 12);
    QCOMPARE(btnKeys[0]->font().pixelSize(), 12);
    QCOMPARE(txtRes->font().family(), "FixedSys");
    QCOMPARE(txtRes->font().pixelSize(), 19);
    QCOMPARE(memRes->font().family(), "FixedSys");
    QCOMPARE(memRes->font().pixelSize(), 13);

    QCOMPARE(QFontInfo(Button1->font()).family(), "IPAPGothic");
    QCOMPARE(QFontInfo(txtRes->font()).family(), "IPAGothic");
    QCOMPARE(QFontInfo(memRes->font()).family(), "IPAGothic");
}

void FormTest::menuBarMatchesDescription()
{
    // A separator has no useful text, so it is written as "-" and its place in the menu is checked
    // along with the captions.
    auto captions = [](const QList<QAction *> &actions) {
        QStringList result;
        for (const QAction *action : actions)
            result << (action->isSeparator() ? "-" : action->text());
        return result;
    };
    const QList<QAction *> bar = form->menuBar()->actions();
    QCOMPARE(captions(bar), QStringList({"ゲーム(&G)", "設定(&S)", "バージョン情報(&A)"}));
    QCOMPARE(captions(bar[0]->menu()->actions()), QStringList({"新ゲーム(&N)", "降参(&D)", "-", "終了(&X)"}));
    const QList<QAction *> settings = bar[1]->menu()->actions();
    QCOMPARE(captions(settings), QStringList({"桁数(&P)"}));
    const QList<QAction *> counts = settings[0]->menu()->actions();
    QCOMPARE(captions(counts), QStringList({"３桁(&3)", "４桁(&4)", "５桁(&5)"}));
    // Sharing one exclusive group is what makes choosing a count uncheck the others.
    for (const QAction *count : counts) {
        QVERIFY(count->isCheckable());
        QVERIFY(count->actionGroup() && count->actionGroup()->isExclusive());
        QCOMPARE(count->actionGroup(), counts[0]->actionGroup());
    }
    // The last entry opens no menu, so it has to act when it is chosen itself.
    QVERIFY(!bar[2]->menu());
    for (const QAction *action : form->findChildren<QAction *>())
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
}

// Starts in the entry field and goes once round the ring. The text is there because Qt's line edit
// selects its content when Tab brings the focus, which this window must undo.
void FormTest::tabVisitsEntryHistoryAndButton()
{
    txtRes->setText("12");
    const QList<QWidget *> order = {memRes, Button1, txtRes};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Lets queued work finish before the selection is looked at, as it may be cleared after the
    // focus has arrived.
    QCoreApplication::processEvents();
    QVERIFY2(!txtRes->hasSelectedText(), "tabbing into the entry field selected its text");

    QTest::keyClick(txtRes, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), memRes);
}

// The entry field is 97 by 26 pixels, so y = 13 is its middle height and the three x values lie
// near its left end, centre and right end.
void FormTest::clicksReachTheControlDrawnThere_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("point");  // in the control, from its top left corner

    QTest::newRow("entry field, left end") << "txtRes" << QPoint(3, 13);
    QTest::newRow("entry field, middle") << "txtRes" << QPoint(48, 13);
    QTest::newRow("entry field, right end") << "txtRes" << QPoint(93, 13);
    QTest::newRow("history, top left") << "memRes" << QPoint(4, 4);
}

// A click where the window draws a control lands in that control, not in something invisible
// lying over it.
void FormTest::clicksReachTheControlDrawnThere()
{
    QFETCH(QString, control);
    QFETCH(QPoint, point);

    QWidget *clicked = this->control(control);
    QWidget *other = clicked == txtRes ? static_cast<QWidget *>(memRes) : txtRes;
    // The focus starts in the other control, so finding it in the clicked one proves that the
    // click moved it.
    other->setFocus();
    // The click goes to the window and not to the widget, so Qt itself looks up what lies under
    // the point. Sent to the widget, it would arrive even with something on top.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, clicked->mapTo(form.get(), point));
    QTRY_COMPARE(QApplication::focusWidget(), clicked);
}

void FormTest::playersSelectionStays_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Ctrl+A") << "Ctrl+A";
    QTest::newRow("すべてを選択 from the context menu") << "context menu";
    QTest::newRow("selection kept while another window was active") << "other window";
}

// The counterpart of the Tab test: there Qt's own selection must vanish, here one that the player
// made must survive the focus leaving and coming back.
void FormTest::playersSelectionStays()
{
    QFETCH(QString, how);

    QTest::keyClicks(txtRes, "1234");
    if (how == "Ctrl+A") {
        QTest::keyClick(txtRes, Qt::Key_A, Qt::ControlModifier);
    } else if (how == "context menu") {
        const QPoint inside = txtRes->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, txtRes->mapToGlobal(inside));
        QApplication::sendEvent(txtRes, &event);
        // The menu pops up without blocking, so the test waits for it to become the active popup.
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const auto actions = menu->actions();
        // Compares the start of the text, because a tab and the shortcut can follow the caption.
        const auto selectAll = std::ranges::find_if(actions, [](const QAction *action) {
            return action->text().startsWith("すべてを選択");
        });
        QVERIFY(selectAll != actions.end());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*selectAll).center());
        QTRY_VERIFY(!QApplication::activePopupWidget());
    } else {
        // The second window takes the activation and gives it back while it still exists; it is
        // destroyed at the end of this block, after the form is active again.
        txtRes->selectAll();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    QTRY_COMPARE(QApplication::focusWidget(), txtRes);
    // Gives anything queued by the focus change its chance to clear the selection before the
    // check.
    QCoreApplication::processEvents();
    QCOMPARE(txtRes->selectedText(), "1234");
}

// The numbers in the keys column are indexes into btnKeys: digits stand for themselves, 10 is C
// and 11 is BS. The caret column puts the caret away from the end in some rows, to show that the
// pad ignores it.
void FormTest::keyPad_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("after");

    QTest::newRow("digits append") << "" << 0 << QList<int>{1, 2, 0} << "120";
    QTest::newRow("digit goes to the end, not the caret") << "12" << 0 << QList<int>{5} << "125";
    // The pad does not stop at four digits; an entry that is too long is turned down when it is
    // submitted.
    QTest::newRow("key pad goes beyond the digit count") << "1234" << 4 << QList<int>{9} << "12349";
    QTest::newRow("C empties") << "123" << 3 << QList<int>{10} << "";
    QTest::newRow("C on empty") << "" << 0 << QList<int>{10} << "";
    QTest::newRow("BS drops the last digit") << "123" << 3 << QList<int>{11} << "12";
    QTest::newRow("BS acts at the end, not the caret") << "123" << 0 << QList<int>{11} << "12";
    QTest::newRow("BS on one character") << "7" << 1 << QList<int>{11} << "";
    QTest::newRow("BS on empty") << "" << 0 << QList<int>{11} << "";
    // The emoji takes two UTF-16 units, so the caret at 3 is the end of the text. Removing a
    // single unit would leave half a character behind.
    QTest::newRow("BS drops a whole emoji") << "1😀" << 3 << QList<int>{11} << "1";
    QTest::newRow("BS drops a full-width digit") << "1２" << 2 << QList<int>{11} << "1";
}

void FormTest::keyPad()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QList<int>, keys);
    QFETCH(QString, after);

    txtRes->setText(before);
    txtRes->setCursorPosition(caret);
    for (int key : keys)
        QTest::mouseClick(btnKeys[key], Qt::LeftButton);
    QCOMPARE(txtRes->text(), after);
    // The pad keys take no focus themselves, yet a click ends with the history focused.
    QCOMPARE(QApplication::focusWidget(), memRes);
    QVERIFY(history().isEmpty());
    QVERIFY(messages.isEmpty());
}

// The keypad key has its own key code and carries a modifier in real events, so a test for a bare
// Return would miss it.
void FormTest::enterSubmits_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void FormTest::enterSubmits()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QTest::keyClicks(txtRes, "4567");
    QTest::keyClick(txtRes, Qt::Key(key), modifiers);
    // 4567 has no digit in common with 0123, so it scores nothing and the game goes on, with the
    // field empty and focused for the next guess.
    QCOMPARE(history(), " 1: 4567 - 0 ヒット/ 0 ブロー\n");
    QCOMPARE(scoredLines(), 1);
    QVERIFY(txtRes->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), txtRes);
}

// "4567" would be accepted if one of these keys submitted it, so the unchanged field and the empty
// history show that none did.
void FormTest::otherKeysDoNotSubmit()
{
    QTest::keyClicks(txtRes, "4567");
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right, Qt::Key_F1, Qt::Key_Shift, Qt::Key_Control})
        QTest::keyClick(txtRes, key);
    QCOMPARE(txtRes->text(), "4567");
    QVERIFY(history().isEmpty());
    QVERIFY(messages.isEmpty());
}

void FormTest::rejection_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("entry");

    for (auto [road, name] : {std::pair{Road::KeyPad, "↓"}, std::pair{Road::EnterKey, "Enter"}}) {
        QTest::addRow("%s: empty", name) << road << "";
        QTest::addRow("%s: too short", name) << road << "123";
        QTest::addRow("%s: too long", name) << road << "12345";
        // "12a4" has the right length and fails as a number, while the three entries before it
        // fail by length.
        QTest::addRow("%s: letter", name) << road << "12a4";
    }
}

void FormTest::rejection()
{
    QFETCH(Road, road);
    QFETCH(QString, entry);

    // One accepted guess comes first, so the test can see that the rejected entry neither removes
    // its line nor takes a turn number.
    typeAndSubmit("4567", Road::EnterKey);
    typeAndSubmit(entry, road);
    QCOMPARE(messages, QStringList{"4桁の数値を入れてください"});
    QVERIFY(txtRes->text().isEmpty());
    QCOMPARE(scoredLines(), 1);
    QCOMPARE(history(), " 1: 4567 - 0 ヒット/ 0 ブロー\n");

    // This is the second accepted guess and must be number 2; had the rejected entry counted, the
    // line would start with " 3: ".
    typeAndSubmit("1111", Road::EnterKey);
    QVERIFY2(history().startsWith(" 2: 1111 - "), "a rejected entry was counted as a turn");
}

// With Enter the focus is in the entry field, which the end of the game disables, so nothing has
// it afterwards. The pad has already moved it to the history, which stays enabled.
void FormTest::solvingGuessEndsTheGame_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QWidget *>("focusAfter");

    QTest::newRow("↓ key") << Road::KeyPad << static_cast<QWidget *>(memRes);
    QTest::newRow("Enter") << Road::EnterKey << static_cast<QWidget *>(nullptr);
}

void FormTest::solvingGuessEndsTheGame()
{
    QFETCH(Road, road);
    QFETCH(QWidget *, focusAfter);
    // The data rows were made before init(); look the history box up again.
    if (focusAfter)
        focusAfter = memRes;

    typeAndSubmit("4567", Road::EnterKey);
    typeAndSubmit("0123", road);
    QCOMPARE(history(), " 2: 0123 - 正解です。\n 1: 4567 - 0 ヒット/ 0 ブロー\n");
    QVERIFY(txtRes->text().isEmpty());
    QVERIFY(!txtRes->isEnabled());
    QVERIFY(!pButtons->isEnabled());
    QVERIFY(!menDrop->isEnabled());
    QVERIFY(memRes->isEnabled());
    QCOMPARE(QApplication::focusWidget(), focusAfter);

    // Input after the end must have no effect: the click meets a disabled pad and the key a
    // disabled field.
    QTest::mouseClick(btnKeys[5], Qt::LeftButton);
    QTest::keyClicks(txtRes, "9");
    QVERIFY(txtRes->text().isEmpty());
    QCOMPARE(scoredLines(), 2);
    QVERIFY(messages.isEmpty());
}

void FormTest::disabledKeysKeepTheirLook_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("newPalette");  // the application's palette changes while the pad is disabled

    for (const QString &style : qtStyles) {
        QTest::addRow("%s", qPrintable(style)) << style << false;
        QTest::addRow("%s, palette changed while disabled", qPrintable(style)) << style << true;
    }
}

// Takes three sets of pictures of the keys: before, while giving up has disabled the pad, and
// after a new game has enabled it. The disabled and enabled sets must match pixel for pixel, and
// with a changed palette they must both differ from the first.
void FormTest::disabledKeysKeepTheirLook()
{
    QFETCH(QString, style);
    QFETCH(bool, newPalette);
    const auto styleGuard = drawnIn(style);
    const QPalette palette = QApplication::palette();
    // Puts the palette back even when a check returns early. Guards end in reverse order, so the
    // palette is restored before the style.
    const auto paletteGuard = qScopeGuard([palette] { QApplication::setPalette(palette); });

    auto keyImages = [this] {
        QList<QImage> images;
        for (QPushButton *key : btnKeys)
            images << key->grab().toImage();
        return images;
    };
    const QList<QImage> before = keyImages();

    menDrop->trigger();
    QVERIFY(!pButtons->isEnabled());
    if (newPalette) {
        QPalette changed = palette;
        changed.setColor(QPalette::Button, Qt::darkCyan);
        changed.setColor(QPalette::ButtonText, Qt::yellow);
        changed.setColor(QPalette::Light, Qt::magenta);
        changed.setColor(QPalette::Dark, Qt::darkBlue);
        QApplication::setPalette(changed);
        QCoreApplication::processEvents();  // the new palette reaches the widgets by posted events
    }
    // Taken before the new game starts, and compared with pictures made after it under the same
    // palette, so the enabled state is the one difference between them.
    const QList<QImage> disabled = keyImages();
    item("menNew")->trigger();
    QVERIFY(pButtons->isEnabled());
    const QList<QImage> enabled = keyImages();

    for (qsizetype i = 0; i < disabled.size(); ++i) {
        const QString caption = btnKeys[i]->text();
        QVERIFY2(disabled[i] == enabled[i], qPrintable("key " + caption + " looks different while the pad is disabled"));
        // Without this, keys that kept a frozen picture of the old colours through both states
        // would pass.
        if (newPalette)
            QVERIFY2(disabled[i] != before[i], qPrintable("key " + caption + " kept the old palette"));
    }
}

// Against 0123, 1230 has all four digits in the wrong place, hence 4 blows. 0132 has 0 and 1 in
// place and the last two swapped, hence 2 hits and 2 blows.
void FormTest::newestLineStandsOnTop()
{
    for (const char *guess : {"4567", "1230", "0132"})
        typeAndSubmit(guess, Road::KeyPad);
    QCOMPARE(history(), " 3: 0132 - 2 ヒット/ 2 ブロー\n"
                        " 2: 1230 - 0 ヒット/ 4 ブロー\n"
                        " 1: 4567 - 0 ヒット/ 0 ブロー\n");
    // Caret and scroll bar both stay at the top, so the newest line is in view and a selection
    // made from the keyboard starts there.
    QCOMPARE(memRes->textCursor().position(), 0);
    QCOMPARE(memRes->verticalScrollBar()->value(), 0);
}

// The release submits, but it needs a press that the field saw itself while it kept the focus.
// "12" is too short, so a wrong submission would show as a recorded message.
void FormTest::enterReleaseWithoutItsPressDoesNotSubmit()
{
    // A whole Enter first: its press is spent once its release has submitted.
    QTest::keyClicks(txtRes, "4567");
    sendKey(QEvent::KeyPress);
    sendKey(QEvent::KeyRelease);
    QCOMPARE(scoredLines(), 1);

    // Typed, so that presses of other keys reach the field: only Enter's own press counts.
    QTest::keyClicks(txtRes, "12");
    sendKey(QEvent::KeyRelease);
    QVERIFY2(messages.isEmpty(), "letting go of an Enter pressed elsewhere brought up the box");
    QCOMPARE(txtRes->text(), "12");

    // A press that went elsewhere before the focus came back does not count either.
    sendKey(QEvent::KeyPress);
    // Losing the focus must forget the press, so the release after the focus returns finds none to
    // answer.
    memRes->setFocus();
    txtRes->setFocus();
    sendKey(QEvent::KeyRelease);
    QVERIFY2(messages.isEmpty(), "letting go of an Enter pressed before the focus left brought up the box");
}

// A held key sends pairs of release and press marked as repeats. Each submission here would be
// rejected and leave a message, so answering all releases would give 5 + 1 = 6 of them; the single
// one expected comes from the last, real release.
void FormTest::heldEnterSubmitsOnce()
{
    txtRes->setText("12");
    sendKey(QEvent::KeyPress);
    for (int repeat = 0; repeat < 5; ++repeat) {
        sendKey(QEvent::KeyRelease, true);
        sendKey(QEvent::KeyPress, true);
    }
    sendKey(QEvent::KeyRelease);
    QCOMPARE(messages, QStringList{"4桁の数値を入れてください"});
}

void FormTest::realMessageBox_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("command");  // what opens the box
    QTest::addColumn<QString>("text");

    // Two ways of opening the box in three styles make six rows. The icon style is there because
    // it would put an icon on the OK button unless the box prevents it.
    for (const QString &style : qtStyles + QStringList{iconTheme}) {
        QTest::addRow("entry message, %s", qPrintable(style)) << style << "Enter" << "4桁の数値を入れてください";
        QTest::addRow("About, %s", qPrintable(style)) << style << "KA1"
            << QString::fromStdString(zarn::aboutText());
    }
}

void FormTest::realMessageBox()
{
    QFETCH(QString, style);
    QFETCH(QString, command);
    QFETCH(QString, text);
    const auto styleGuard = drawnIn(style);

    // The icon, the icon flag, the line count and the two last flags start at values the checks
    // refuse, so a box that never opened cannot pass.
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::Information;
        QStringList buttons;
        bool buttonHasIcon = true;
        int buttonOffCentre = 0;
        int textLines = 0;
        bool defaultAndEscape = false;
        bool applicationModal = false;
        QPoint offCentre;
    } seen;
    // Must be set before the command, which does not return until the box is closed. The timer
    // fires in the box's own event loop, reads it and closes it.
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        if (QAbstractButton *ok = box->buttons().value(0)) {
            seen.buttonHasIcon = !ok->icon().isNull();
            // Both centres are taken in the box's coordinates, so the difference is negative when
            // the button stands to the left.
            seen.buttonOffCentre = ok->mapTo(box, ok->rect().center()).x() - box->rect().center().x();
        }
        // Whole-number division: a label 20 pixels high with lines of 16 counts as 1, one of 36 as
        // 2. A label that is not found leaves 0, which fails.
        if (auto *label = box->findChild<QLabel *>("qt_msgbox_label"))
            seen.textLines = label->height() / label->fontMetrics().lineSpacing();
        seen.defaultAndEscape = box->defaultButton() && box->defaultButton() == box->escapeButton();
        seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
        // The frame includes the title bar, and the available area leaves out panels and the like,
        // so the box is centred as the player sees it.
        seen.offCentre = box->frameGeometry().center() - box->screen()->availableGeometry().center();
        // Comes last, because everything above has to be read while the box is open.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    form->setMessageBox(messageBox);
    // Gives the entry field the focus, so the last check can tell that it came back after the box
    // closed.
    txtRes->setFocus();
    if (command == "KA1")
        item("KA1")->trigger();
    else
        typeAndSubmit("12", Road::EnterKey);

    QCOMPARE(seen.title, "Zarn");
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QVERIFY2(!seen.buttonHasIcon, "the OK button shows an icon");
    // One pixel is allowed because the centre of an even width is rounded to a whole pixel.
    QVERIFY2(std::abs(seen.buttonOffCentre) <= 1,
             qPrintable(QString("the OK button stands %1 px off the box's centre").arg(seen.buttonOffCentre)));
    QCOMPARE(seen.textLines, 1);
    QVERIFY(seen.defaultAndEscape);
    QVERIFY(seen.applicationModal);
    // The Manhattan length adds both distances, so one pixel off each way is 2 and still passes.
    QVERIFY2(seen.offCentre.manhattanLength() <= 2, "the box is not centred on the screen");
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(QApplication::focusWidget(), txtRes);
}

// Imitates a player who closes the box with Enter: the press goes to the box, the release to the
// field behind it. If the field took that release for a new submission, its empty text would be
// rejected and a second box would open.
void FormTest::enterThatClosesTheBoxDoesNotReopenIt()
{
    int boxes = 0;
    bool releaseHandled = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        // Enter's press closes the box; its release then falls into the entry field. Posted events
        // come in order: once the call after it has come, the field has handled the release.
        QTest::keyPress(box, Qt::Key_Return);
        // Stops sending releases at the third box, so that a field that did reopen it would fail
        // the count below and not keep the test going for ever.
        if (++boxes < 3) {
            QCoreApplication::postEvent(txtRes, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r"));
            QMetaObject::invokeMethod(txtRes, [&] { releaseHandled = true; }, Qt::QueuedConnection);
        }
    });
    // Started before the entry is submitted, since that call returns after the box is closed and
    // the timer has to work while it is open.
    closer.start(10);
    form->setMessageBox(messageBox);

    typeAndSubmit("12", Road::EnterKey);
    // Waits until the field has handled the release, as counting earlier would miss a box still to
    // come.
    QTRY_VERIFY(releaseHandled);
    QCOMPARE(boxes, 1);
}
void FormTest::keyboardComesBackAfterTheBox_data()
{
    QTest::addColumn<Move>("openTheBox");
    QTest::addColumn<QString>("focus");
    // Where no control had the focus, the window activated gives it to the first that takes it.
    QTest::newRow("version box after giving up, nothing focused")
        << Move([this] { item("menDrop")->trigger(); item("KA1")->trigger(); }) << "memRes";
    // The game is still on here, so the entry field stays enabled and can take the focus back.
    QTest::newRow("entry message") << Move([this] { typeAndSubmit("12", Road::EnterKey); }) << "txtRes";
}

// When the box closes, the window takes the keyboard again: its access keys work, and the
// control that had the focus has it again.
void FormTest::keyboardComesBackAfterTheBox()
{
    QFETCH(Move, openTheBox);
    QFETCH(QString, focus);
    form->setMessageBox(messageBox);
    // In the row that gives up, the move then disables this field and leaves nothing focused
    // before the box opens.
    txtRes->setFocus();
    QTimer::singleShot(0, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Escape);
    });
    openTheBox();
    QVERIFY(!QApplication::activeModalWidget());
    // The window system activates windows in its own time, so this waits; the focus is compared
    // after that, as it depends on the window being active.
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
}

// Supplies main() with an application object and runs the test slots of FormTest, wherever they
// are defined. A second one in the same program would not link.
QTEST_MAIN(FormTest)
