// Linux and Windows: what a screen reader is told beyond Qt's own accessibility.
#include "platform.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QWidget>

void platform::announce(QWidget *announcer, const QString &line)
{
    // Qt's UI Automation on Windows speaks no notification that shows; it raises one for a
    // value change carrying text. Linux's bridge would only warn about such a change.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        QAccessibleValueChangeEvent spoken(announcer, line);
        QAccessible::updateAccessibility(&spoken);
    }
}

