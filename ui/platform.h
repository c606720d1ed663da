// What the window does differently on each platform it runs on. Each platform's source file
// says how; the build picks one.
#pragma once

class QMessageBox;
class QString;
class QWidget;

namespace platform {

// Tells a screen reader `line` at once, beyond what Qt's accessibility already says for
// `announcer`.
void announce(QWidget *announcer, const QString &line);

// Shows `box` modally. Where the platform can't run an event loop inside another, it returns
// at once and the box goes on by itself.
void showModal(QMessageBox *box);

} // namespace platform
