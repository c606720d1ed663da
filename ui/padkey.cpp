// The key pad's keys.
#include "padkey.h"

#include <QStyleOptionButton>

void PadKey::initStyleOption(QStyleOptionButton *option) const
{
    QPushButton::initStyleOption(option);
    if (isEnabled())
        return;
    option->state |= QStyle::State_Enabled;
    // The base call picked the Disabled colours for a locked key; the state flag alone keeps them.
    option->palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active : QPalette::Inactive);
}
