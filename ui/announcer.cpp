// Says each new line of the history to a screen reader.
#include "announcer.h"

#include <QAccessibleWidget>
#include <QGuiApplication>

namespace {

QAccessibleInterface *notification(const QString &, QObject *object)
{
    if (auto *announcer = dynamic_cast<Announcer *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    setFixedSize(0, 0);
    QAccessible::installFactory(notification);
}

void Announcer::announce(const QString &text)
{
    setAccessibleName(text);
    hide();
    show();
    // Qt's UI Automation on Windows speaks no notification that shows; it raises one for a
    // value change carrying text. Linux's bridge would only warn about such a change.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        QAccessibleValueChangeEvent spoken(this, text);
        QAccessible::updateAccessibility(&spoken);
    }
}
