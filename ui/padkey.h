// The key pad's keys: what each index stands for, and the button that draws a key.
#pragma once

#include <QPushButton>

#include <array>

// Keys 0 to 9 append their digit; the last three edit and submit the entry.
enum KeyIndex { clearKey = 10, backspaceKey = 11, submitKey = 12 };

struct PadKeyText {
    const char *caption;
    const char *spokenName;  // what a screen reader says for it
};

inline constexpr std::array<PadKeyText, 13> padKeys = {{
    {"0", "数字 0"}, {"1", "数字 1"}, {"2", "数字 2"}, {"3", "数字 3"}, {"4", "数字 4"},
    {"5", "数字 5"}, {"6", "数字 6"}, {"7", "数字 7"}, {"8", "数字 8"}, {"9", "数字 9"},
    {"C", "入力を消去"}, {"BS", "一文字消去"}, {"↓", "予想を確定"},
}};

// A key of the pad. A locked pad takes the clicks away from its keys, not their look: they are
// drawn as enabled keys, in whatever style and palette are current.
class PadKey : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void initStyleOption(QStyleOptionButton *option) const override;
};
