// Preloaded into the real program for a test: once its window shows, leaves the game the way
// ZARN_PROBE says ("exit": the 終了 item, "close": the window's close button).
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

namespace {

void leaveOnceShown()
{
    QTimer::singleShot(0, qApp, [] {
        QMainWindow *window = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *main = qobject_cast<QMainWindow *>(widget); main && main->isVisible())
                window = main;
        }
        if (!window)
            QCoreApplication::exit(3);
        else if (qEnvironmentVariable("ZARN_PROBE") == "exit")
            window->findChild<QAction *>("menExit")->trigger();
        else
            window->close();
    });
    // A probe that does not end the program fails instead of hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(4); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(leaveOnceShown)
