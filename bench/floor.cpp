// The toolkit's floor for start-up: a window with the same widgets and menu as the game,
// doing nothing else.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

// The widgets are given fixed places instead of a layout, so no layout pass enters the measured
// time.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first and takes its child widgets with
    // it; that is why nothing here is deleted.
    QMainWindow window;
    auto *client = new QWidget(&window);
    client->setFixedSize(470, 298);
    window.setCentralWidget(client);

    auto *keys = new QWidget(client);
    keys->setGeometry(8, 48, 113, 177);
    const char *captions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "BS", "↓"};
    // Three keys to a row, 40 apart across and 36 down: key 12 lands at x 0, y 4 * 36 + 8 = 152
    // and ends at 176, just inside the pad's height of 177.
    for (int i = 0; i < 13; ++i)
        (new QPushButton(captions[i], keys))->setGeometry(i % 3 * 40, i / 3 * 36 + 8, 32, 24);
    (new QLineEdit(client))->setGeometry(8, 8, 97, 26);
    (new QPlainTextEdit(client))->setGeometry(136, 8, 321, 273);
    (new QPushButton("新ゲーム(&N)", client))->setGeometry(8, 248, 89, 33);

    QMenu *game = window.menuBar()->addMenu("ゲーム(&G)");
    game->addAction("新ゲーム(&N)");
    game->addAction("降参(&D)");
    game->addSeparator();
    game->addAction("終了(&X)");
    QMenu *count = window.menuBar()->addMenu("設定(&S)")->addMenu("桁数(&P)");
    for (const char *caption : {"３桁(&3)", "４桁(&4)", "５桁(&5)"})
        count->addAction(caption)->setCheckable(true);
    window.menuBar()->addAction("バージョン情報(&A)");

    window.setWindowTitle("Zarn-4桁");
    window.show();
    return app.exec();
}
