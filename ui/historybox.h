// The history box's text control.
#pragma once

#include <QPlainTextEdit>

// The history: plain text, and copied as plain text alone, without the formatting Qt would
// send along for other editors.
class HistoryBox : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData *createMimeDataFromSelection() const override;
};
