// Writes the page with its controls (the entry field, key pad, history, menu bar and new-game
// button) and first caption drawn from the engine, so that a control's name, a caption, an access
// key or a spoken name is written once for both windows: each goes in place of its marker in the
// page.
//   page_controls PAGE OUTPUT
#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "play.h"

namespace {

// The letter the page reads for an access key: Alt and the key, whatever the shift.
char accessLetter(char accessKey)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(accessKey)));
}

// A control's name and spoken name, as the attributes of its element.
std::string named(const zarn::ControlText &control)
{
    return "id=\"" + std::string(control.name) + "\" aria-label=\"" + std::string(control.spokenName) + '"';
}

// What the player types asks for no help of the browser's, and a phone offers its digits.
std::string entryField()
{
    return "<input " + named(zarn::entryControl) + " type=\"text\" inputmode=\"numeric\" enterkeyhint=\"done\""
        " autocomplete=\"off\" autocapitalize=\"off\" autocorrect=\"off\" spellcheck=\"false\">";
}

std::string keyPad()
{
    std::string keys = "<div " + named(zarn::keyPadControl) + " role=\"group\">";
    for (const auto &[caption, spokenName] : zarn::padKeys) {
        keys += "<button type=\"button\" tabindex=\"-1\" aria-label=\"";
        keys += spokenName;
        keys += "\">";
        keys += caption;
        keys += "</button>";
    }
    return keys + "</div>";
}

// A list to a reader, its lines added as the game goes.
std::string history()
{
    return "<ol " + named(zarn::historyControl) + " role=\"list\" tabindex=\"0\"></ol>";
}

// The menubar pattern: an item that opens a menu is followed by its menu; a chosen item tells
// the page its place in the table.
std::string menuBar()
{
    std::string html;
    std::int32_t depth = 0;
    const auto closeMenusTo = [&](std::int32_t to) {
        for (; depth > to; --depth)
            html += "</ul></li>\n";
    };
    for (std::size_t i = 0; i < zarn::menuItems.size(); ++i) {
        const zarn::MenuItem &item = zarn::menuItems[i];
        closeMenusTo(item.depth);
        const std::string id = std::string(item.name);
        if (item.command == zarn::Command::Separator) {
            html += "<li role=\"separator\" id=\"" + id + "\"></li>\n";
            continue;
        }
        const bool opensMenu = item.command == zarn::Command::OpensMenu;
        const bool own = item.depth == 0 || opensMenu;  // in a <li> of its own
        const char *role = item.command == zarn::Command::DigitCount ? "menuitemradio" : "menuitem";
        const char *tag = own ? "span" : "li";
        std::string attributes = "role=\"" + std::string(role) + "\" id=\"" + id + "\" tabindex=\"-1\"";
        if (opensMenu)
            attributes += " aria-haspopup=\"menu\" aria-expanded=\"false\"";
        if (item.depth == 0)
            attributes += std::string(" aria-keyshortcuts=\"Alt+") + item.accessKey + '"';
        if (item.command == zarn::Command::DigitCount)
            attributes += item.digits == zarn::defaultDigits ? " aria-checked=\"true\"" : " aria-checked=\"false\"";
        attributes += " data-key=\"";
        attributes += accessLetter(item.accessKey);
        attributes += '"';
        if (!opensMenu)
            attributes += " data-item=\"" + std::to_string(i) + '"';
        if (item.command == zarn::Command::DigitCount)
            attributes += " data-digits=\"" + std::to_string(item.digits) + '"';
        if (own)
            html += "<li role=\"none\">";
        html += '<' + std::string(tag) + ' ' + attributes + '>' + std::string(item.caption) + "(<u>" + item.accessKey
            + "</u>)</" + tag + '>';
        if (opensMenu) {
            html += "\n<ul role=\"menu\" aria-labelledby=\"" + id + "\" hidden>\n";
            ++depth;
        } else {
            html += own ? "</li>\n" : "\n";
        }
    }
    closeMenusTo(0);
    return html;
}

// The new-game button, whose access key the page's input reads from it.
std::string newGameButton()
{
    const zarn::ButtonText &button = zarn::newGameButton;
    return "<button type=\"button\" " + named(button.control) + " aria-keyshortcuts=\"Alt+" + button.accessKey
        + "\" data-key=\"" + accessLetter(button.accessKey) + "\">" + std::string(button.caption()) + "(<u>"
        + button.accessKey + "</u>)</button>";
}

// Every place of the marker in the page.
bool fill(std::string &page, std::string_view marker, const std::string &controls)
{
    std::size_t at = page.find(marker);
    if (at == std::string::npos) {
        std::cerr << "page_controls: no \"" << marker << "\" in the page\n";
        return false;
    }
    for (; at != std::string::npos; at = page.find(marker, at + controls.size()))
        page.replace(at, marker.size(), controls);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::cerr << "usage: page_controls PAGE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string caption = zarn::Play(0).current().caption;
    if (!fill(page, "<!-- the entry field -->", entryField()) || !fill(page, "<!-- the key pad -->", keyPad())
        || !fill(page, "<!-- the history -->", history()) || !fill(page, "<!-- the menus -->", menuBar())
        || !fill(page, "<!-- the new-game button -->", newGameButton()) || !fill(page, "<!-- the caption -->", caption))
        return 1;
    std::ofstream(argv[2], std::ios::binary) << page;
}
