// The entry field's text control.
#pragma once

#include <QLineEdit>

// The entry: it tells of the release of an Enter whose press it took, once however long the key
// is held, and keeps its caret when tabbed into, where Qt would select all of its text.
class EntryField : public QLineEdit
{
    Q_OBJECT

public:
    explicit EntryField(QWidget *parent);

signals:
    // Only the release of an Enter pressed here counts: otherwise the press that dismisses the
    // message box would let its release reopen it.
    void enterReleased();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool enterPressed = false;
};
