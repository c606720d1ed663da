// What a screen reader gets of the window on the web page, where Qt 6.4 gives it nothing of the
// canvas: the words a desktop reader says, made from Qt's own accessibility events (the caption,
// which Qt tells no reader, the page says with its title bar), and a mirror
// of the window's controls as hidden HTML that a reader can browse and activate. Both are built
// from what the widgets say of themselves, so a control added later is heard and mirrored too.
// The page's side is in web/page.js.
#include "page_reader.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A role as a Japanese desktop reader names it, or nothing for roles it passes over.
QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton: return QStringLiteral("ボタン");
    case QAccessible::EditableText: return QStringLiteral("編集欄");
    case QAccessible::MenuBar: return QStringLiteral("メニューバー");
    case QAccessible::PopupMenu: return QStringLiteral("メニュー");
    case QAccessible::MenuItem: return QStringLiteral("メニュー項目");
    case QAccessible::RadioButton: return QStringLiteral("ラジオボタン");
    case QAccessible::CheckBox: return QStringLiteral("チェックボックス");
    case QAccessible::Dialog: return QStringLiteral("ダイアログ");
    case QAccessible::ScrollBar: return QStringLiteral("スクロールバー");
    default: return {};
    }
}

// Name, role and state, in the order a desktop reader says them.
QString spoken(QAccessibleInterface *control)
{
    QStringList words{control->text(QAccessible::Name)};
    words << roleName(control->role());
    const QAccessible::State state = control->state();
    if (state.disabled)
        words << QStringLiteral("使用不可");
    if (state.checked)
        words << QStringLiteral("チェック済み");
    if (state.readOnly)
        words << QStringLiteral("読み取り専用");
    words.removeAll(QString());
    return words.join(u' ');
}

PageReader::Say say;
PageReader::Mirror showMirror;
QTimer *mirrorLater = nullptr;

// The controls a player can use, and what holds them, as the page mirrors them. Each has the
// path of child indices that finds it again.
// The role of a control as the page's HTML says it; none for what only holds others.
QString pageRole(QAccessibleInterface *control)
{
    switch (control->role()) {
    case QAccessible::PushButton: return QStringLiteral("button");
    case QAccessible::EditableText: return QStringLiteral("textbox");
    case QAccessible::MenuBar: return QStringLiteral("menubar");
    case QAccessible::PopupMenu: return QStringLiteral("menu");
    case QAccessible::MenuItem:
        return control->state().checkable ? QStringLiteral("menuitemradio") : QStringLiteral("menuitem");
    case QAccessible::Separator: return QStringLiteral("separator");
    case QAccessible::Dialog: return QStringLiteral("dialog");
    case QAccessible::StaticText: return QStringLiteral("text");
    default: return {};
    }
}

QJsonObject mirrored(QAccessibleInterface *control, const QString &path)
{
    const QAccessible::State state = control->state();
    QJsonObject node{{"path", path}, {"role", pageRole(control)}, {"name", control->text(QAccessible::Name)},
                     {"disabled", state.disabled && control->role() != QAccessible::Separator},
                     {"checked", bool(state.checked)},
                     {"checkable", bool(state.checkable)}, {"readOnly", bool(state.readOnly)}};
    if (control->role() == QAccessible::EditableText) {
        if (QAccessibleTextInterface *text = control->textInterface())
            node["text"] = text->text(0, text->characterCount());
    }
    QJsonArray children;
    for (int i = 0; i < control->childCount(); ++i) {
        QAccessibleInterface *child = control->child(i);
        // A menu is mirrored shut as open, so that a reader finds its items; the scroll bars
        // are the history's own business.
        const bool inMenu = child && (child->role() == QAccessible::PopupMenu || child->role() == QAccessible::MenuItem
                                      || child->role() == QAccessible::Separator);
        if (!child || child->role() == QAccessible::Notification || child->role() == QAccessible::ScrollBar
            || (child->state().invisible && !inMenu))
            continue;
        children.append(mirrored(child, path + '.' + QString::number(i)));
    }
    if (!children.isEmpty())
        node["children"] = children;
    return node;
}

// A window's part of a path: it stays the same while the window lives, whatever windows come
// and go beside it.
QString windowKey(const QWidget *window)
{
    return QString::number(reinterpret_cast<quintptr>(window), 16);
}

QAccessibleInterface *found(const QString &path)
{
    const QStringList steps = path.split(u'.');
    QAccessibleInterface *control = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (windowKey(window) == steps.first())
            control = QAccessible::queryAccessibleInterface(window);
    }
    for (qsizetype i = 1; control && i < steps.size(); ++i)
        control = control->child(steps[i].toInt());
    return control;
}

void mirrorNow()
{
    QJsonArray windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        if (QAccessibleInterface *control = QAccessible::queryAccessibleInterface(window))
            windows.append(mirrored(control, windowKey(window)));
    }
    showMirror(QJsonDocument(windows).toJson(QJsonDocument::Compact).toStdString());
}

// The words said last. A reader hears a control once however often Qt tells of it in a row (a
// menu's item as its letter highlights it, again as its submenu opens, again as it is chosen).
QString lastSaid;

// How deep in the menus `object` stands: the window's controls at 0, the menu bar at 1, a menu
// one below what opens it. What is said is said in that order.
int menuDepth(const QObject *object)
{
    if (qobject_cast<const QMenuBar *>(object))
        return 1;
    const auto *menu = qobject_cast<const QMenu *>(object);
    if (!menu)
        return 0;
    const QList<QObject *> openers = menu->menuAction()->associatedObjects();
    return 1 + (openers.isEmpty() ? 0 : menuDepth(openers.first()));
}

bool menusOpen()
{
    return QApplication::activePopupWidget() || qobject_cast<QMenuBar *>(QApplication::focusWidget());
}

// What a reader says of the control that has the focus, or nothing on the menu bar.
QString focusWords()
{
    QWidget *focus = QApplication::focusWidget();
    QAccessibleInterface *control = focus && !qobject_cast<QMenuBar *>(focus) ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    return control ? spoken(control) : QString();
}

// What Qt tells in one pass of the event loop is said at its end, as one utterance in the order a
// reader meets it: a menu's title before the items of the menu it opens (Qt tells of the first
// item first), each control once, nothing of the menus once a command has closed them, and last
// where the focus is then (a desktop reader follows it back into the window), as the command
// left it.
std::vector<std::pair<int, QString>> pending;
bool focusMoved = false;

void sayAtTheEnd()
{
    static bool scheduled = false;
    if (std::exchange(scheduled, true))
        return;
    QTimer::singleShot(0, [] {
        scheduled = false;
        std::stable_sort(pending.begin(), pending.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        const bool inMenus = menusOpen();
        if (std::exchange(focusMoved, false) && !inMenus)
            pending.emplace_back(0, focusWords());
        QStringList words;
        for (const auto &[depth, said] : std::exchange(pending, {})) {
            if ((depth <= 0 || inMenus) && !said.isEmpty() && said != lastSaid && !words.contains(said))
                words << said;
        }
        if (words.isEmpty())
            return;
        lastSaid = words.constLast();
        say(words.join(QStringLiteral("、")).toStdString());
    });
}

void sayInTurn(int depth, const QString &words)
{
    pending.emplace_back(depth, words);
    sayAtTheEnd();
}

void sayFocus()
{
    focusMoved = true;
    sayAtTheEnd();
}

void heard(QAccessibleEvent *event)
{
    QAccessibleInterface *control = event->accessibleInterface();
    if (!control)
        return;
    switch (event->type()) {
    case QAccessible::Focus:
        if (const int depth = menuDepth(event->object()))
            sayInTurn(depth, spoken(control));
        else
            sayFocus();
        break;
    case QAccessible::PopupMenuStart:
        // A menu has no name of its own: the item that opened it was just said.
        if (!control->text(QAccessible::Name).isEmpty())
            sayInTurn(menuDepth(event->object()), spoken(control));
        break;
    case QAccessible::PopupMenuEnd:
        sayFocus();
        break;
    default:
        break;
    }
    mirrorLater->start();
}

// The control at `path`, where the player may use it.
QAccessibleInterface *usable(const std::string &path)
{
    QAccessibleInterface *control = found(QString::fromStdString(path));
    return control && !control->state().disabled ? control : nullptr;
}

} // namespace

void PageReader::tell(const std::string &words)
{
    // Before the controls: a new caption, then where the focus is in the window it names.
    sayInTurn(-1, QString::fromStdString(words));
}

void PageReader::start(Say sayToPage, Mirror mirrorToPage)
{
    say = std::move(sayToPage);
    showMirror = std::move(mirrorToPage);
    mirrorLater = new QTimer(qApp);
    mirrorLater->setSingleShot(true);
    mirrorLater->setInterval(0);
    QObject::connect(mirrorLater, &QTimer::timeout, mirrorNow);
    // Qt's web platform has no screen reader of its own to switch its accessibility on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(heard);
}

void PageReader::activate(const std::string &path)
{
    QAccessibleInterface *control = usable(path);
    if (!control)
        return;
    // The reader was in the mirror, out of the window: where the focus is, once the command has
    // run, is said even where it was said before. Qt presses a button for a reader as its access
    // key does, and lets it go 100 ms later.
    lastSaid.clear();
    if (QAccessibleActionInterface *actions = control->actionInterface()) {
        const QStringList names = actions->actionNames();
        for (const QString &action : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction(),
                                      QAccessibleActionInterface::toggleAction()}) {
            if (names.contains(action)) {
                actions->doAction(action);
                break;
            }
        }
    }
    mirrorLater->start();
    QTimer::singleShot(150, sayFocus);
}

void PageReader::type(const std::string &path, const std::string &text)
{
    QAccessibleInterface *control = usable(path);
    if (!control || control->state().readOnly)
        return;
    QAccessibleEditableTextInterface *editable = control->editableTextInterface();
    QAccessibleTextInterface *current = control->textInterface();
    if (editable && current)
        editable->replaceText(0, current->characterCount(), QString::fromStdString(text));
}

void PageReader::enter(const std::string &path)
{
    QAccessibleInterface *control = usable(path);
    if (!control || !control->object())
        return;
    // Enter as the keyboard gives it, pressed and released, to the control itself.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(control->object(), &key);
    }
    mirrorLater->start();
}
