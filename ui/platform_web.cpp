// The web page: Qt's WebAssembly platform draws the window on a canvas of the page, which
// stands in for what a desktop gives a program: the title bar, the screen reader (with
// page_reader.cpp), the end of the program. The page's side of each is in web/page.js.
#include "platform.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtMath>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformscreen.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "page_reader.h"

namespace {

template<typename... Values>
void tellPage(const char *what, Values... values)
{
    const emscripten::val page = emscripten::val::module_property("zarnPage");
    if (!page.isUndefined())
        page.call<void>(what, values...);
}

// Watches the main window and the application for what the page shows around the canvas.
class PageBridge : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Quit && watched == qApp) {
            tellPage("ended");
        } else if (auto *window = qobject_cast<QMainWindow *>(watched)) {
            if (event->type() == QEvent::WindowTitleChange) {
                tellPage("caption", window->windowTitle().toStdString());
                // A reader hears a caption that changes, as it hears a desktop's title bar change.
                if (window->isVisible())
                    PageReader::tell(window->windowTitle().toStdString());
            } else if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
                tellPage("windowSize", window->width(), window->height());
            }
        }
        return false;
    }
};

// Qt 6.4 also hands every copy to the browser's clipboard interface and reports, as a warning in
// the browser's console, each copy that worked and each one the browser refused (Chromium takes
// no copy in two formats, Firefox none from a key press). Copying works either way: the copy
// event that follows the key carries the text to the clipboard.
QtMessageHandler qtMessageHandler = nullptr;

void withoutClipboardReports(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("copy succeeeded") && !message.startsWith(QLatin1String("clipboard error")))
        qtMessageHandler(type, context, message);
}

// A page has no system fonts: the Japanese faces travel in the program. The page also hears
// the window's caption, size and end, and what a screen reader would say.
void startOnThePage()
{
    qtMessageHandler = qInstallMessageHandler(withoutClipboardReports);
    const QDir faces(QStringLiteral(":/zarn-fonts"));
    for (const QString &face : faces.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(faces.filePath(face));
    // Menus and the box are windows of their own, drawn in the application's face, which on a
    // desktop is the system's and here Qt's own Latin one: they draw in the window's face.
    QFont font(QStringLiteral("Zarn PGothic"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    qApp->installEventFilter(new PageBridge(qApp));
    // Qt 6.4's web platform activates the window under a click even where the box blocks it:
    // the box then loses the keyboard to a window that takes no keys. It gets it back.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *focus) {
        QWindow *modal = QGuiApplication::modalWindow();
        if (focus && modal && focus != modal && QGuiApplicationPrivate::instance()->isWindowBlocked(focus))
            modal->requestActivate();
    });
    PageReader::start([](const std::string &words) { tellPage("speak", words); },
                      [](const std::string &controls) { tellPage("mirror", controls); });
}
Q_COREAPP_STARTUP_FUNCTION(startOnThePage)

// Where `area` of `widget` stands, in the canvas's pixels of the page: Qt's screen is the canvas,
// placed where it stands in the page, and where Qt scales the window, the page's pixels are that
// many of Qt's.
QJsonArray place(const QWidget *widget, const QRect &area)
{
    const QScreen *screen = widget->screen();
    const qreal scale = screen->devicePixelRatio() / screen->handle()->devicePixelRatio();
    const QRectF placed = QRectF(widget->mapToGlobal(area.topLeft()) - screen->geometry().topLeft(), area.size());
    return {placed.x() * scale, placed.y() * scale, placed.width() * scale, placed.height() * scale};
}

QJsonObject drawn(const QString &name, const QWidget *widget, const QString &text, const QRect &area)
{
    const QFontMetrics metrics(widget->font());
    QString missing;
    for (const char32_t character : text.toUcs4()) {
        if (!QChar::isSpace(character) && !metrics.inFontUcs4(character))
            missing += QString::fromUcs4(&character, 1);
    }
    QJsonObject shown{{"name", name}, {"text", text}, {"face", QFontInfo(widget->font()).family()},
                      {"missing", missing}, {"place", place(widget, area)}};
    if (qobject_cast<const QLabel *>(widget))
        shown["lines"] = widget->height() / metrics.lineSpacing();
    return shown;
}

// Each text the window shows as it is drawn: the face Qt found for it, the characters that face
// lacks (drawn as empty boxes), the lines a label takes, and where it stands; a scroll bar gives
// its position. The page's tests read it, as no test can read the canvas.
std::string shownTexts()
{
    QJsonArray texts;
    for (const QWidget *widget : QApplication::allWidgets()) {
        if (!widget->isVisible())
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts.append(drawn(widget->objectName(), widget, button->text(), widget->rect()));
        else if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts.append(drawn(widget->objectName(), widget, label->text(), widget->rect()));
        else if (const auto *entry = qobject_cast<const QLineEdit *>(widget))
            texts.append(drawn(widget->objectName(), widget, entry->text(), widget->rect()));
        else if (const auto *history = qobject_cast<const QPlainTextEdit *>(widget))
            texts.append(drawn(widget->objectName(), widget, history->toPlainText(), widget->rect()));
        else if (const auto *scrollBar = qobject_cast<const QScrollBar *>(widget)) {
            const QWidget *area = scrollBar->parentWidget();
            while (area && !qobject_cast<const QAbstractScrollArea *>(area))
                area = area->parentWidget();
            QJsonObject shown = drawn((area ? area->objectName() : QString()) + "/scroll", widget, QString(), widget->rect());
            shown["value"] = scrollBar->value();
            texts.append(shown);
        } else if (const auto *bar = qobject_cast<const QMenuBar *>(widget)) {
            for (QAction *action : bar->actions())
                texts.append(drawn(action->objectName(), widget, action->text(), bar->actionGeometry(action)));
        } else if (const auto *menu = qobject_cast<const QMenu *>(widget)) {
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    texts.append(drawn(action->objectName(), widget, action->text(), menu->actionGeometry(action)));
            }
        }
    }
    return QJsonDocument(texts).toJson(QJsonDocument::Compact).toStdString();
}

EMSCRIPTEN_BINDINGS(zarn_page)
{
    emscripten::function("zarnShownTexts", &shownTexts);
    emscripten::function("zarnActivate", &PageReader::activate);
    emscripten::function("zarnType", &PageReader::type);
    emscripten::function("zarnEnter", &PageReader::enter);
}

} // namespace

void platform::announce(QWidget *, const QString &line)
{
    tellPage("announce", line.toStdString());
}

// The page's one event loop can't wait inside another: the box goes on after this returns.
// Nothing on the canvas reaches a screen reader, so the page also says the box's text aloud.
void platform::showModal(QMessageBox *box)
{
    // The page's screen is only as wide as the window, and Qt would wrap the text of a box at
    // half a screen's width: it keeps the one line it has on the desktop.
    if (auto *label = box->findChild<QLabel *>("qt_msgbox_label"))
        label->setMinimumWidth(qCeil(QFontMetricsF(label->font()).horizontalAdvance(box->text())) + 1);
    QObject::connect(box, &QDialog::finished, [] { tellPage("alert", std::string()); });
    box->show();
    tellPage("alert", box->text().toStdString());
}
