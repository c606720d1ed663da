// The main window: builds its controls and menu in code and turns their events into moves of
// the game, leaving the rules themselves to the engine.
#include "Unit1.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "announcer.h"
#include "historybox.h"
#include "padkey.h"
#include "zarn.xpm"

namespace {

const QString windowFamily = QStringLiteral("ＭＳ Ｐゴシック");
const QString fixedFamily = QStringLiteral("FixedSys");

QFont pixelFont(const QString &family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString fromEngine(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A control of the window, by the name and the spoken name both windows give it.
void nameAs(QWidget *widget, const zarn::ControlText &control)
{
    widget->setObjectName(fromEngine(control.name));
    widget->setAccessibleName(fromEngine(control.spokenName));
}

// A caption of the engine's with its access key after it: "ゲーム(&G)".
QString withAccessKey(std::string_view caption, char accessKey)
{
    return fromEngine(caption) + QStringLiteral("(&%1)").arg(QChar(accessKey));
}

// The ways into a line edit after which Qt selects all of its text.
bool selectsAllOnFocus(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

void loadQtTranslations()
{
    // The whole interface is Japanese, whatever the locale; Qt's own menus should match it.
    // A build that carries Qt's catalogue in its resources (Windows: a single exe) uses that one.
    auto *translator = new QTranslator(QCoreApplication::instance());
    for (const QString &folder : {QStringLiteral(":/i18n"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator->load("qtbase_ja", folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
}

void messageBox(const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    // The one button stands centred below the text, without the icon some themes put on it.
    box->button(QMessageBox::Ok)->setIcon(QIcon());
    if (auto *buttons = box->findChild<QDialogButtonBox *>())
        buttons->setCenterButtons(true);
    // The keyboard goes back to the window, and to the control that had it. A window where
    // nothing had the focus (a game given up) is activated all the same.
    QObject::connect(box, &QDialog::finished,
                     [window = QPointer<QWidget>(QApplication::activeWindow()),
                      focus = QPointer<QWidget>(QApplication::focusWidget())] {
                         if (window)
                             window->activateWindow();
                         if (focus)
                             focus->setFocus();
                     });
    box->exec();
}

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
    , play(static_cast<zarn::Generator::result_type>(std::chrono::system_clock::now().time_since_epoch().count()))
{
    // The layout was drawn for faces of Japanese Windows. Elsewhere Japanese faces stand in:
    // Linux's, then those of Windows outside Japan, which knows the first by its English name.
    QFont::insertSubstitutions(windowFamily, {"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic",
                                              "MS PGothic", "Yu Gothic", "Meiryo", "MS Gothic"});
    QFont::insertSubstitutions(fixedFamily, {"IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic",
                                             "MS Gothic", "Yu Gothic", "Meiryo"});

    setFont(pixelFont(windowFamily, 12));
    setWindowIcon(QIcon(QPixmap(zarn_xpm)));
    // What task bars and window lists show: the program's name, not the caption.
    setWindowIconText(QApplication::applicationName());

    auto *client = new QWidget(this);
    client->setFixedSize(470, 298);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    pButtons = new QWidget(client);
    nameAs(pButtons, zarn::keyPadControl);
    pButtons->setGeometry(8, 48, 113, 177);

    txtRes = new QLineEdit(client);
    nameAs(txtRes, zarn::entryControl);
    txtRes->setGeometry(8, 8, 97, 26);
    txtRes->setFont(pixelFont(fixedFamily, 19));
    txtRes->setMaxLength(std::numeric_limits<int>::max());
    txtRes->installEventFilter(this);

    memRes = new HistoryBox(client);
    nameAs(memRes, zarn::historyControl);
    memRes->setGeometry(136, 8, 321, 273);
    memRes->setFont(pixelFont(fixedFamily, 13));
    memRes->setReadOnly(true);
    // Read-only text is selectable with the mouse; a keyboard player may select it too.
    memRes->setTextInteractionFlags(memRes->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    memRes->installEventFilter(this);
    memRes->setUndoRedoEnabled(false);
    memRes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memRes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memRes->setFocusPolicy(Qt::StrongFocus);

    Button1 = new QPushButton(withAccessKey(zarn::newGameButton.caption(), zarn::newGameButton.accessKey), client);
    nameAs(Button1, zarn::newGameButton.control);
    Button1->setGeometry(8, 248, 89, 33);
    // Outside a dialog Qt's buttons take Space but not Enter; this one takes both.
    Button1->setAutoDefault(true);

    announcer = new Announcer(client);
    announcer->setObjectName("announcer");

    setTabOrder(txtRes, memRes);
    setTabOrder(memRes, Button1);

    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    buildMenus();
    connect(Button1, &QPushButton::clicked, this, &TForm1::newGame);

    FormCreate();
    txtRes->setFocus();
}

// The menu bar from the engine's table, each command to its handler; the digit counts are one
// exclusive group. An item remembers its place in the table.
void TForm1::buildMenus()
{
    digitCountItems = new QActionGroup(this);
    connect(digitCountItems, &QActionGroup::triggered, this, &TForm1::menKetaClick);
    std::array<QWidget *, 3> filling{MainMenu1};  // the menu being filled at each depth
    for (std::size_t i = 0; i < zarn::menuItems.size(); ++i) {
        const zarn::MenuItem &item = zarn::menuItems[i];
        QWidget *menu = filling[std::size_t(item.depth)];
        const QString name = fromEngine(item.name);
        const QString caption = item.caption.empty() ? QString() : withAccessKey(item.caption, item.accessKey);
        if (item.command == zarn::Command::OpensMenu) {
            auto *opened = new QMenu(caption, menu);
            opened->setObjectName(name);
            menu->addAction(opened->menuAction());
            filling[std::size_t(item.depth + 1)] = opened;
            continue;
        }
        auto *action = new QAction(caption, menu);
        action->setSeparator(item.command == zarn::Command::Separator);
        action->setObjectName(name);
        action->setData(int(i));
        menu->addAction(action);
        switch (item.command) {
        case zarn::Command::NewGame:
            connect(action, &QAction::triggered, this, &TForm1::newGame);
            break;
        case zarn::Command::GiveUp:
            menDrop = action;
            connect(action, &QAction::triggered, this, &TForm1::menDropClick);
            break;
        case zarn::Command::Exit:
            connect(action, &QAction::triggered, this, &TForm1::menExitClick);
            break;
        case zarn::Command::DigitCount:
            action->setCheckable(true);
            digitCountItems->addAction(action);
            break;
        case zarn::Command::About:
            connect(action, &QAction::triggered, this, &TForm1::KA1Click);
            break;
        case zarn::Command::OpensMenu:
        case zarn::Command::Separator:
            break;
        }
    }
}

void TForm1::setMessageBox(MessageBox box)
{
    showMessage = std::move(box);
}

void TForm1::FormCreate()
{
    for (std::size_t i = 0; i < btnKeys.size(); ++i) {
        const auto &[caption, spokenName] = zarn::padKeys[i];
        auto *key = new PadKey(fromEngine(caption), pButtons);
        key->setAccessibleName(fromEngine(spokenName));
        btnKeys[i] = key;
        key->setGeometry(int(i % 3) * 40, int(i / 3) * 36 + 8, 32, 24);
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QPushButton::clicked, this, &TForm1::btnKeysClick);
    }
    showView(play.current());
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Qt's read-only text still takes what an input method commits; the history takes nothing.
    if (watched == memRes)
        return event->type() == QEvent::InputMethodQuery || event->type() == QEvent::InputMethod;
    if (watched != txtRes)
        return QMainWindow::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress:
        if (isEnterKey(static_cast<QKeyEvent *>(event)->key()))
            enterPressedInEntry = true;
        break;
    case QEvent::KeyRelease:
        txtResKeyUp(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::FocusIn:
        // Qt selects all of the text when the field is tabbed into; this field keeps its caret.
        // A selection the player made stays.
        if (selectsAllOnFocus(static_cast<QFocusEvent *>(event)->reason()))
            QMetaObject::invokeMethod(txtRes, &QLineEdit::deselect, Qt::QueuedConnection);
        break;
    case QEvent::FocusOut:
        enterPressedInEntry = false;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::btnKeysClick()
{
    const auto key = std::find(btnKeys.begin(), btnKeys.end(), sender()) - btnKeys.begin();
    showView(play.pressKey(static_cast<std::int32_t>(key), txtRes->text().toStdString()));
}

// Only the release of an Enter whose press reached the field submits: otherwise the press
// that dismisses the message box would let its release reopen it. Holding Enter submits once.
void TForm1::txtResKeyUp(const QKeyEvent *event)
{
    if (!isEnterKey(event->key()) || event->isAutoRepeat() || !std::exchange(enterPressedInEntry, false))
        return;
    chkGame();
}

void TForm1::chkGame()
{
    showView(play.submit(txtRes->text().toStdString()));
}

// The group has already moved the mark to `item`; an item that was marked stays marked.
void TForm1::menKetaClick(QAction *item)
{
    showView(play.choose(item->data().toInt()));
}

void TForm1::newGame()
{
    showView(play.newGame());
}

void TForm1::menDropClick()
{
    showView(play.giveUp());
}

void TForm1::menExitClick()
{
    showView(play.exit());
}

void TForm1::KA1Click()
{
    showView(play.about());
}

// The box first: the rest of the view shows once it has closed.
void TForm1::showView(const zarn::View &view)
{
    if (view.box)
        showMessage(QString::fromStdString(*view.box));
    if (view.entry)
        txtRes->setText(QString::fromStdString(*view.entry));
    if (view.started)
        memRes->clear();
    if (view.historyLine)
        putInFrontOfHistory(*view.historyLine);
    // A disabled control takes no focus: where Qt would hand the entry's focus on to the history
    // box, the game over leaves it with no control.
    if (!view.running && txtRes->hasFocus())
        txtRes->clearFocus();
    txtRes->setEnabled(view.running);
    pButtons->setEnabled(view.running);
    menDrop->setEnabled(view.running);
    setWindowTitle(QString::fromStdString(view.caption));
    for (QAction *item : digitCountItems->actions()) {
        if (zarn::menuItems[std::size_t(item->data().toInt())].digits == view.digits)
            item->setChecked(true);
    }
    if (view.focus == zarn::Focus::History)
        memRes->setFocus();
    // Like closing the window: the loop ends once this handler has returned.
    if (view.closes)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// Inserting at the start costs the same however long the history grows.
void TForm1::putInFrontOfHistory(const std::string &line)
{
    const QString text = QString::fromStdString(line);
    QTextCursor(memRes->document()).insertText(text);
    memRes->moveCursor(QTextCursor::Start);
    announcer->announce(text.section("\r\n", 0, 0));
}
