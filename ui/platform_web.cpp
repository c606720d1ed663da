// The web page: Qt's WebAssembly platform draws the window on a canvas of the page, which
// stands in for what a desktop gives a program: the title bar, the screen reader, the end of
// the program. The page's side of each is in web/page.js.
#include "platform.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

#include <emscripten/val.h>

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
            if (event->type() == QEvent::WindowTitleChange)
                tellPage("caption", window->windowTitle().toStdString());
            else if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
                tellPage("windowSize", window->width(), window->height());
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

// A page has no system fonts: the Japanese faces travel in the program.
void startOnThePage()
{
    qtMessageHandler = qInstallMessageHandler(withoutClipboardReports);
    const QDir faces(QStringLiteral(":/zarn-fonts"));
    for (const QString &face : faces.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(faces.filePath(face));
    qApp->installEventFilter(new PageBridge(qApp));
}
Q_COREAPP_STARTUP_FUNCTION(startOnThePage)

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
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(box->text()));
    QObject::connect(box, &QDialog::finished, [] { tellPage("alert", std::string()); });
    box->show();
    tellPage("alert", box->text().toStdString());
}
