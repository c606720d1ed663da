// Zarn: a hit-and-blow number guessing game.
#include <QApplication>

#include <algorithm>

#include "Unit1.h"
#include "version.h"

int main(int argc, char *argv[])
{
    // The game takes no command line, not even Qt's own options; only the program's path is passed on.
    int argumentCount = std::min(argc, 1);
    QApplication app(argumentCount, argv);
    // The program's name and the title of its message boxes; the window sets its own caption.
    QApplication::setApplicationName("Zarn");
    QGuiApplication::setDesktopFileName(ZARN_APP_ID);
    loadQtTranslations();

    TForm1 Form1;
    QApplication::setWindowIcon(Form1.windowIcon());
    Form1.show();
    return app.exec();
}
