// The history box's text control.
#pragma once

#include <QPlainTextEdit>

// The history: read-only plain text that a mouse or a keyboard may select, newest line on top,
// and copied as plain text alone, without the formatting Qt would send along for other editors.
class HistoryBox : public QPlainTextEdit
{
public:
    explicit HistoryBox(QWidget *parent);

    // Inserting at the start costs the same however long the history grows.
    void putInFront(const QString &line);

protected:
    bool event(QEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
};
