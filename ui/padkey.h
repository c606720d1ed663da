// The button that draws a key of the key pad.
#pragma once

#include <QPushButton>

// A key of the pad. A disabled pad takes the clicks away from its keys, not their look: they are
// drawn as enabled keys, in whatever style and palette are current.
class PadKey : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void initStyleOption(QStyleOptionButton *option) const override;
};
