// Linked into the real program for a test: once the window shows, it leaves the game the way
// ZARN_PROBE says ("exit": the 終了 item, "close": the window's close button).
#include <QAction>
#include <QApplication>
#include <QTimer>

#include "Unit1.h"

namespace {

void leaveOnceShown()
{
    QTimer::singleShot(0, qApp, [] {
        const auto windows = QApplication::topLevelWidgets();
        const auto form = std::ranges::find_if(windows, [](QWidget *w) { return qobject_cast<TForm1 *>(w); });
        if (form == windows.end() || !(*form)->isVisible())
            QCoreApplication::exit(3);
        else if (qEnvironmentVariable("ZARN_PROBE") == "exit")
            (*form)->findChild<QAction *>("menExit")->trigger();
        else
            (*form)->close();
    });
    // A probe that does not end the program fails instead of hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(4); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(leaveOnceShown)
