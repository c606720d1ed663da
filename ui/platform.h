// What the window does differently on Linux and on Windows, told apart as it runs.
#pragma once

class QString;
class QWidget;

namespace platform {

// Tells a screen reader `line` at once, beyond what Qt's accessibility already says for
// `announcer`.
void announce(QWidget *announcer, const QString &line);

} // namespace platform
