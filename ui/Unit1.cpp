// The main window: builds its controls and menu in code and hands their events to the engine as
// the player's moves.
#include "Unit1.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

#include <array>
#include <chrono>
#include <utility>

#include "announcer.h"
#include "entryfield.h"
#include "historybox.h"
#include "padkey.h"
#include "window.h"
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

QString fromEngine(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A control of the window, by the name, the spoken name and the place both windows give it.
void placeAs(QWidget *widget, const zarn::ControlText &control, const zarn::window::Box &box)
{
    widget->setObjectName(fromEngine(control.name));
    widget->setAccessibleName(fromEngine(control.spokenName));
    widget->setGeometry(box.left, box.top, box.width, box.height);
}

// A caption of the engine's with its access key after it: "ゲーム(&G)".
QString withAccessKey(std::string_view caption, char accessKey)
{
    return fromEngine(caption) + QStringLiteral("(&%1)").arg(QChar(accessKey));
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

    setFont(pixelFont(windowFamily, zarn::window::windowText));
    setWindowIcon(QIcon(QPixmap(zarn_xpm)));
    // What task bars and window lists show: the program's name, not the caption.
    setWindowIconText(QApplication::applicationName());

    auto *client = new QWidget(this);
    client->setFixedSize(zarn::window::client.width, zarn::window::client.height);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    pButtons = new QWidget(client);
    placeAs(pButtons, zarn::keyPadControl, zarn::window::keyPad);

    txtRes = new EntryField(client);
    placeAs(txtRes, zarn::entryControl, zarn::window::entryField);
    txtRes->setFont(pixelFont(fixedFamily, zarn::window::entryText));
    connect(txtRes, &EntryField::enterReleased, this, &TForm1::txtResKeyUp);

    memRes = new HistoryBox(client);
    placeAs(memRes, zarn::historyControl, zarn::window::history);
    memRes->setFont(pixelFont(fixedFamily, zarn::window::historyText));

    Button1 = new QPushButton(withAccessKey(zarn::newGameButton.caption(), zarn::newGameButton.accessKey), client);
    placeAs(Button1, zarn::newGameButton.control, zarn::window::newGameButton);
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

// The menu bar from the engine's table, every command to the engine by its place there; the digit
// counts are one exclusive group.
void TForm1::buildMenus()
{
    digitCountItems = new QActionGroup(this);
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
        action->setObjectName(name);
        action->setSeparator(item.command == zarn::Command::Separator);
        if (item.command == zarn::Command::DigitCount) {
            action->setCheckable(true);
            action->setData(item.digits);
            digitCountItems->addAction(action);
        }
        if (item.command == zarn::Command::GiveUp)
            menDrop = action;
        menu->addAction(action);
        if (!action->isSeparator())
            connect(action, &QAction::triggered, this, [this, i] { menuItemClick(std::int32_t(i)); });
    }
}

void TForm1::setMessageBox(MessageBox box)
{
    showMessage = std::move(box);
}

void TForm1::setAnswer(std::int32_t answer)
{
    play.game().setAnswer(answer);
}

void TForm1::FormCreate()
{
    for (std::size_t i = 0; i < zarn::padKeys.size(); ++i) {
        const auto &[caption, spokenName] = zarn::padKeys[i];
        auto *key = new PadKey(fromEngine(caption), pButtons);
        key->setAccessibleName(fromEngine(spokenName));
        const auto [across, down] = zarn::window::keyStep;
        key->setGeometry(int(i % 3) * across, int(i / 3) * down + zarn::window::keysTop, zarn::window::key.width,
                         zarn::window::key.height);
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QPushButton::clicked, this, [this, i] { btnKeysClick(std::int32_t(i)); });
    }
    showView(play.current());
}

void TForm1::btnKeysClick(std::int32_t key)
{
    showView(play.pressKey(key, txtRes->text().toStdString()));
}

// Enter submits on its release in the field, as a held key repeats its press alone.
void TForm1::txtResKeyUp()
{
    chkGame();
}

void TForm1::chkGame()
{
    showView(play.submit(txtRes->text().toStdString()));
}

void TForm1::newGame()
{
    showView(play.newGame());
}

// Every command of the menus, by its item's place in the engine's table. The group has already
// marked a digit count's item; one that was marked stays marked.
void TForm1::menuItemClick(std::int32_t item)
{
    showView(play.choose(item));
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
        if (item->data().toInt() == view.digits)
            item->setChecked(true);
    }
    if (view.focus == zarn::Focus::History)
        memRes->setFocus();
    // Like closing the window: the loop ends once this handler has returned.
    if (view.closes)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TForm1::putInFrontOfHistory(const std::string &line)
{
    const QString text = QString::fromStdString(line);
    memRes->putInFront(text);
    announcer->announce(text.section("\r\n", 0, 0));
}
