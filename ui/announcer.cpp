// Says each new line of the history to a screen reader.
#include "announcer.h"

#include <QAccessibleWidget>

#include "platform.h"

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
    platform::announce(this, text);
}
