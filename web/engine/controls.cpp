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
#include <utility>
#include <vector>

#include "play.h"

namespace {

// An element's attributes, in the order they are written; one with no value stands alone.
using Attribute = std::pair<std::string_view, std::string>;
using Attributes = std::vector<Attribute>;

// Text as HTML holds it, in an element or an attribute's quotes.
std::string escaped(std::string_view text)
{
    std::string html;
    for (const char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '"': html += "&quot;"; break;
        default: html += c;
        }
    }
    return html;
}

std::string startTag(std::string_view tag, const Attributes &attributes)
{
    std::string html = "<" + std::string(tag);
    for (const auto &[name, value] : attributes)
        html += " " + std::string(name) + (value.empty() ? "" : "=\"" + escaped(value) + '"');
    return html + '>';
}

// `content` is HTML already.
std::string element(std::string_view tag, const Attributes &attributes, std::string_view content = {})
{
    return startTag(tag, attributes) + std::string(content) + "</" + std::string(tag) + '>';
}

// The letter the page reads for an access key: Alt and the key, whatever the shift.
std::string accessLetter(char accessKey)
{
    return {static_cast<char>(std::tolower(static_cast<unsigned char>(accessKey)))};
}

// A caption with its access key after it, underlined: "ゲーム(<u>G</u>)".
std::string withAccessKey(std::string_view caption, char accessKey)
{
    return escaped(caption) + "(" + element("u", {}, std::string(1, accessKey)) + ")";
}

// A control's name and spoken name, as attributes of its element.
Attribute idOf(const zarn::ControlText &control)
{
    return {"id", std::string(control.name)};
}

Attribute spokenNameOf(const zarn::ControlText &control)
{
    return {"aria-label", std::string(control.spokenName)};
}

// What the player types asks for no help of the browser's, and a phone offers its digits.
std::string entryField()
{
    const zarn::ControlText &entry = zarn::entryControl;
    return startTag("input", {idOf(entry), spokenNameOf(entry), {"type", "text"}, {"inputmode", "numeric"},
        {"enterkeyhint", "done"}, {"autocomplete", "off"}, {"autocapitalize", "off"}, {"autocorrect", "off"},
        {"spellcheck", "false"}});
}

std::string keyPad()
{
    std::string keys;
    for (const auto &[caption, spokenName] : zarn::padKeys)
        keys += element("button", {{"type", "button"}, {"tabindex", "-1"}, {"aria-label", std::string(spokenName)}},
                        escaped(caption));
    const zarn::ControlText &pad = zarn::keyPadControl;
    return element("div", {idOf(pad), spokenNameOf(pad), {"role", "group"}}, keys);
}

// A list to a reader, its lines added as the game goes.
std::string history()
{
    const zarn::ControlText &history = zarn::historyControl;
    return element("ol", {idOf(history), spokenNameOf(history), {"role", "list"}, {"tabindex", "0"}});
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
        const std::string id(item.name);
        if (item.command == zarn::Command::Separator) {
            html += element("li", {{"role", "separator"}, {"id", id}}) + "\n";
            continue;
        }
        const bool opensMenu = item.command == zarn::Command::OpensMenu;
        const bool digitCount = item.command == zarn::Command::DigitCount;
        const bool own = item.depth == 0 || opensMenu;  // in a <li> of its own
        Attributes attributes{{"role", digitCount ? "menuitemradio" : "menuitem"}, {"id", id}, {"tabindex", "-1"}};
        if (opensMenu)
            attributes.insert(attributes.end(), {{"aria-haspopup", "menu"}, {"aria-expanded", "false"}});
        if (item.depth == 0)
            attributes.push_back({"aria-keyshortcuts", "Alt+" + std::string(1, item.accessKey)});
        if (digitCount)
            attributes.push_back({"aria-checked", item.digits == zarn::defaultDigits ? "true" : "false"});
        attributes.push_back({"data-key", accessLetter(item.accessKey)});
        if (!opensMenu)
            attributes.push_back({"data-item", std::to_string(i)});
        if (digitCount)
            attributes.push_back({"data-digits", std::to_string(item.digits)});
        if (own)
            html += startTag("li", {{"role", "none"}});
        html += element(own ? "span" : "li", attributes, withAccessKey(item.caption, item.accessKey));
        if (opensMenu) {
            html += "\n" + startTag("ul", {{"role", "menu"}, {"aria-labelledby", id}, {"hidden", ""}}) + "\n";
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
    return element("button", {{"type", "button"}, idOf(button.control), spokenNameOf(button.control),
        {"aria-keyshortcuts", "Alt+" + std::string(1, button.accessKey)}, {"data-key", accessLetter(button.accessKey)}},
        withAccessKey(button.caption(), button.accessKey));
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
