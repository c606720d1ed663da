// The game's one window: key pad, entry field, history and menu, driving the rules.
#pragma once

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>

#include "play.h"

class Announcer;
class QAction;
class QActionGroup;
class QKeyEvent;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void FormCreate();
    void btnKeysClick();
    void txtResKeyUp(const QKeyEvent *event);
    void chkGame();
    void menKetaClick(QAction *item);
    void newGame();
    void menDropClick();
    void menExitClick();
    void KA1Click();
    void showView(const zarn::View &view);
    void putInFrontOfHistory(const std::string &line);

    QWidget *pButtons;
    QLineEdit *txtRes;
    QPlainTextEdit *memRes;
    QPushButton *Button1;
    QMenuBar *MainMenu1;
    QAction *menDrop = nullptr;
    QActionGroup *digitCountItems;
    Announcer *announcer;
    std::array<QPushButton *, 13> btnKeys{};
    zarn::Play play;
    MessageBox showMessage = messageBox;
    bool enterPressedInEntry = false;

    friend class FormTest;
    friend class FormBench;
};
