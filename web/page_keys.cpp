// Writes the page with its key pad drawn from the engine's table, so that a key's caption and
// spoken name are written once for both windows: the keys go in place of the page's marker.
//   page_keys PAGE OUTPUT
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "play.h"

int main(int argc, char *argv[])
{
    constexpr std::string_view marker = "<!-- the key pad -->";
    if (argc != 3) {
        std::cerr << "usage: page_keys PAGE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t at = page.find(marker);
    if (at == std::string::npos) {
        std::cerr << "page_keys: no \"" << marker << "\" in " << argv[1] << '\n';
        return 1;
    }
    std::string keys;
    for (const auto &[caption, spokenName] : zarn::padKeys) {
        keys += "<button type=\"button\" tabindex=\"-1\" aria-label=\"";
        keys += spokenName;
        keys += "\">";
        keys += caption;
        keys += "</button>";
    }
    std::ofstream(argv[2], std::ios::binary) << page.replace(at, marker.size(), keys);
}
