// Feeds arbitrary bytes to a game as a snapshot, as the page hands it whatever its storage holds.
// A snapshot is either refused, the game under way going on as it was, or opened as a game whose
// own snapshot is the same text: there is one way to write each game.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

std::size_t lineCount(std::string_view history)
{
    std::size_t lines = 0;
    for (std::size_t end = history.find("\r\n"); end != std::string_view::npos; end = history.find("\r\n", end + 2))
        ++lines;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view snapshot(reinterpret_cast<const char *>(data), size);
    zarn::Game game(1);
    game.initGame(zarn::defaultDigits);
    game.submit("1234");
    const std::string before = game.snapshot();

    const std::optional<std::string> history = game.resume(snapshot);
    if (!history) {
        require(game.snapshot() == before);
        return 0;
    }
    require(game.snapshot() == snapshot);
    // A line a guess, and the secret on top of a game given up.
    const bool revealed = history->starts_with(zarn::revealLine(game.answer(), game.digits()));
    require(!revealed || !game.running());
    require(history->empty() || history->ends_with("\r\n"));
    require(lineCount(*history) == static_cast<std::size_t>(game.turn()) + (revealed ? 1 : 0));
    return 0;
}
