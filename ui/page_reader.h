// What a screen reader gets of the window on the web page: see page_reader.cpp.
#pragma once

#include <functional>
#include <string>

namespace PageReader {

using Say = std::function<void(const std::string &words)>;
using Mirror = std::function<void(const std::string &controls)>;

// Listens to Qt's accessibility events from now on: `say` is given what a reader says, and
// `mirror` the window's controls as JSON whenever they may have changed.
void start(Say say, Mirror mirror);

// Says `words`, as a desktop reader says what it notices beyond Qt's events (a new caption),
// in turn with what Qt tells.
void tell(const std::string &words);

// What the page's mirror asks of the control at `path`: activate it, set its text, press Enter.
void activate(const std::string &path);
void type(const std::string &path, const std::string &text);
void enter(const std::string &path);

} // namespace PageReader
