// The fixture that drives the main window as a player does; its cases live in the files
// named for what they cover.
#pragma once

#include <QtTest>

#include <QPlainTextEdit>

#include <functional>
#include <memory>

#include "Unit1.h"

class QLineEdit;
class QPushButton;

// The two ways to submit an entry: the key pad's "↓" and the Enter key.
enum class Road { KeyPad, EnterKey };

Q_DECLARE_METATYPE(Road)

// What the player does in a row of a table, done when the row runs.
using Move = std::function<void()>;
Q_DECLARE_METATYPE(Move)

class FormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithAFourDigitGame();
    void layout_data();
    void layout();
    void fontsFallBackToJapaneseFaces();
    void menuBarMatchesDescription();
    void tabVisitsEntryHistoryAndButton();
    void clicksReachTheControlDrawnThere_data();
    void clicksReachTheControlDrawnThere();
    void playersSelectionStays_data();
    void playersSelectionStays();
    void keyPad_data();
    void keyPad();
    void enterSubmits_data();
    void enterSubmits();
    void otherKeysDoNotSubmit();
    void rejection_data();
    void rejection();
    void solvingGuessEndsTheGame_data();
    void solvingGuessEndsTheGame();
    void disabledKeysKeepTheirLook_data();
    void disabledKeysKeepTheirLook();
    void newestLineStandsOnTop();
    void enterReleaseWithoutItsPressDoesNotSubmit();
    void heldEnterSubmitsOnce();
    void realMessageBox_data();
    void realMessageBox();
    void enterThatClosesTheBoxDoesNotReopenIt();
    void keyboardComesBackAfterTheBox_data();
    void keyboardComesBackAfterTheBox();

    void newGameCommands_data();
    void newGameCommands();
    void newGameButtonTakesKeys_data();
    void newGameButtonTakesKeys();
    void givingUpRevealsTheSecret_data();
    void givingUpRevealsTheSecret();
    void noGivingUpAfterASolvedGame();
    void fiveDigitsNeedFiveDigitGuesses();
    void aboutLeavesTheGameAlone_data();
    void aboutLeavesTheGameAlone();
    void accessKeysReachTheCommands();
    void exitEndsTheLoopWithStatusZero_data();
    void exitEndsTheLoopWithStatusZero();

    void hostileInput_data();
    void hostileInput();
    void longGameKeepsEveryLine();
    void mainWindowIgnoresInputWhileTheBoxIsOpen();

    void qtTextsAreJapanese();
    void accessibleNames_data();
    void accessibleNames();
    void newLinesAreAnnounced_data();
    void newLinesAreAnnounced();
    void historyIsReadOnly_data();
    void historyIsReadOnly();
    void keyboardCopiesFromTheHistory_data();
    void keyboardCopiesFromTheHistory();

private:
    static void gameStateRows();
    // A control by its object name, or a key of the pad by its caption.
    QWidget *control(const QString &name) const;
    void submit(Road road);
    void typeAndSubmit(const QString &text, Road road);
    QAction *item(const char *name) const { return form->findChild<QAction *>(name); }
    QStringList checkedCounts() const;
    void sendKey(QEvent::Type type, bool autoRepeat = false);
    QString history() const { return memRes->toPlainText(); }
    // The scored guesses the history shows: the game's turn, as the player reads it.
    int scoredLines() const;

    std::unique_ptr<TForm1> form;
    QStringList messages;
    QLineEdit *txtRes = nullptr;
    QPlainTextEdit *memRes = nullptr;
    QWidget *pButtons = nullptr;
    QPushButton *Button1 = nullptr;
    QAction *menDrop = nullptr;
    // The pad's keys by their index, as the pad holds them.
    QList<QPushButton *> btnKeys;
};
