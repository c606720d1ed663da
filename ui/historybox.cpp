// The history box's text control.
#include "historybox.h"

#include <QMimeData>
#include <QTextDocumentFragment>

QMimeData *HistoryBox::createMimeDataFromSelection() const
{
    auto *copied = new QMimeData;
    // Unlike selectedText(), this gives line breaks as newlines, not as U+2029 paragraph
    // separators.
    copied->setText(textCursor().selection().toPlainText());
    return copied;
}
