// The history box's text control.
#include "historybox.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

HistoryBox::HistoryBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Must follow setReadOnly, which resets these flags to mouse selection.
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    // Insertions through a cursor would otherwise pile up on the undo stack.
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFocusPolicy(Qt::StrongFocus);
}

void HistoryBox::putInFront(const QString &line)
{
    // A new cursor stands at position 0, and no line break is added: "b\n" put before "a" gives
    // two lines, "b" alone gives "ba".
    QTextCursor(document()).insertText(line);
    moveCursor(QTextCursor::Start);
}

// Qt's read-only text still takes what an input method commits; the history takes nothing.
bool HistoryBox::event(QEvent *event)
{
    if (event->type() == QEvent::InputMethodQuery || event->type() == QEvent::InputMethod)
        return true;
    return QPlainTextEdit::event(event);
}

QMimeData *HistoryBox::createMimeDataFromSelection() const
{
    auto *copied = new QMimeData;
    // The cursor's selectedText() would part lines with U+2029; toPlainText() gives newlines.
    copied->setText(textCursor().selection().toPlainText());
    return copied;
}
