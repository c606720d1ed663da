// Zarn: a hit-and-blow number guessing game.
#include <QApplication>

#include "Unit1.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program's name and the title of its message boxes; the window sets its own caption.
    QApplication::setApplicationName("Zarn");
    QGuiApplication::setDesktopFileName(ZARN_APP_ID);
    loadQtTranslations();

    TForm1 Form1;
    QApplication::setWindowIcon(Form1.windowIcon());
    Form1.show();
    return app.exec();
}
