// Says each new line of the history to a screen reader.
#pragma once

#include <QWidget>

// Tells a screen reader each new line of the history at once, wherever the focus is. Readers
// pass over text changes in a control without the focus, and Qt 6.4 has no announcement event,
// but they speak a notification as soon as it shows. It has no size, draws nothing and takes no
// focus, so the window looks and tabs as before.
class Announcer : public QWidget
{
public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &text);
};
