// Preloaded into the real program for a test: once its window shows, checks what the player and
// the desktop see of the program, then leaves the game by its 終了 item when ZARN_PROBE is "exit",
// else by closing its window.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

// Qt's own text at the top of the entry field's context menu, as the player reads it.
QString firstMenuItem(const QMainWindow *window)
{
    const std::unique_ptr<QMenu> menu(window->findChild<QLineEdit *>("txtRes")->createStandardContextMenu());
    return menu->actions().value(0)->text().section('\t', 0, 0);
}

// What the window shows, whatever the command line said.
bool showsItself(const QMainWindow *window)
{
    const struct { const char *what; QString seen, expected; } facts[] = {
        {"application name", QCoreApplication::applicationName(), "Zarn"},
        {"caption", window->windowHandle()->title(), "Zarn-4桁"},
        {"task-bar text", window->windowIconText(), "Zarn"},
        {"layout direction", QGuiApplication::isRightToLeft() ? "right to left" : "left to right", "left to right"},
        {"first item of the entry field's menu", firstMenuItem(window), "元に戻す(&U)"},
    };
    bool right = true;
    for (const auto &fact : facts) {
        if (fact.seen != fact.expected) {
            std::fprintf(stderr, "%s: \"%s\", expected \"%s\"\n", fact.what, qPrintable(fact.seen),
                         qPrintable(fact.expected));
            right = false;
        }
    }
    return right;
}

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
        else if (!showsItself(window))
            QCoreApplication::exit(5);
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
