// The entry field's text control.
#include "entryfield.h"

#include <QKeyEvent>

#include <limits>
#include <utility>

namespace {

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

EntryField::EntryField(QWidget *parent)
    : QLineEdit(parent)
{
    // QLineEdit takes 32767 characters by default and would cut a longer entry.
    setMaxLength(std::numeric_limits<int>::max());
}

void EntryField::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event))
        enterPressed = true;
    QLineEdit::keyPressEvent(event);
}

void EntryField::keyReleaseEvent(QKeyEvent *event)
{
    // The exchange stands last because it clears the flag: the auto-repeat releases of a held key
    // must not use it up before the final one.
    if (isEnterKey(event) && !event->isAutoRepeat() && std::exchange(enterPressed, false))
        emit enterReleased();
    QLineEdit::keyReleaseEvent(event);
}

// Takes back the selection Qt makes on the way in; a selection the player made stays.
void EntryField::focusInEvent(QFocusEvent *event)
{
    // Read before the base handler runs, whose own selection would otherwise pass for the
    // player's.
    const bool playersSelection = hasSelectedText();
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (!playersSelection
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason))
        deselect();
}

void EntryField::focusOutEvent(QFocusEvent *event)
{
    // The release now goes elsewhere, and a flag left set would match a later, unrelated one.
    enterPressed = false;
    QLineEdit::focusOutEvent(event);
}
