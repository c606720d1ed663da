// The game's one window: key pad, entry field, history and menu. It hands each move of the
// player to the engine and shows the view the engine gives.
#pragma once

#include <QMainWindow>

#include <cstdint>
#include <functional>

#include "play.h"

class Announcer;
class EntryField;
class HistoryBox;
class QAction;
class QActionGroup;
class QMenuBar;
class QPushButton;

// Makes the texts Qt itself shows, such as the entry field's context menu, Japanese.
void loadQtTranslations();

// The program's only dialog: shows `text` in a modal box titled with the application name, and
// returns when the box is closed.
void messageBox(const QString &text);

class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    using MessageBox = std::function<void(const QString &text)>;

    explicit TForm1(QWidget *parent = nullptr);

    // Tests swap the modal box for a recorder.
    void setMessageBox(MessageBox box);
    // A known secret for the game under way, for tests and benchmarks.
    void setAnswer(std::int32_t answer);

private:
    void buildMenus();
    void FormCreate();
    void btnKeysClick(std::int32_t key);
    void txtResKeyUp();
    void chkGame();
    void newGame();
    void menuItemClick(std::int32_t item);
    void showView(const zarn::View &view);
    void putInFrontOfHistory(const std::string &line);

    QWidget *pButtons;
    EntryField *txtRes;
    HistoryBox *memRes;
    QPushButton *Button1;
    QMenuBar *MainMenu1;
    QAction *menDrop = nullptr;
    QActionGroup *digitCountItems;
    Announcer *announcer;
    zarn::Play play;
    MessageBox showMessage = messageBox;
};
