// Linux and Windows: a modal box waits in an event loop of its own.
#include "platform.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMessageBox>

void platform::announce(QWidget *announcer, const QString &line)
{
    // Qt's UI Automation on Windows speaks no notification that shows; it raises one for a
    // value change carrying text. Linux's bridge would only warn about such a change.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        QAccessibleValueChangeEvent spoken(announcer, line);
        QAccessible::updateAccessibility(&spoken);
    }
}

void platform::showModal(QMessageBox *box)
{
    box->exec();
}
