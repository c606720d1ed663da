// Feeds arbitrary bytes to the rules as an entry: the first byte picks the digit count and the
// turn, the next four the secret, the rest is the entry. Every outcome must keep the invariants.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "rules.h"

namespace {

// Aborts instead of using assert, so the checks also hold in builds that define NDEBUG.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence: 桁 begins with 0xE6, whose upper four
        // bits are 0xE, so three bytes. A stray continuation byte gets 0 and fails.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// Empty text passes, so the caller compares the length as well.
bool allDecimalDigits(std::string_view text)
{
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    const std::int32_t digits = 3 + data[0] % 3;
    const std::int32_t turnBefore = data[0] / 3 % 120;  // lines below 10, from 10 and from 100
    // Ten to the power of the digit count; the remainder below keeps the secret within its digits.
    const std::int32_t limit = digits == 3 ? 1000 : digits == 4 ? 10000 : 100000;
    std::uint32_t raw = 0;
    // Copied rather than read through a cast pointer, since data + 1 need not be aligned for a
    // 32-bit value.
    std::memcpy(&raw, data + 1, sizeof raw);
    const std::int32_t answer = static_cast<std::int32_t>(raw % static_cast<std::uint32_t>(limit));
    // The view carries its own length, so zero bytes in the input remain part of the entry.
    const std::string_view entry(reinterpret_cast<const char *>(data + 5), size - 5);

    const std::string reveal = zarn::revealLine(answer, digits);
    require(isValidUtf8(reveal) && reveal.ends_with("\r\n"));
    require(reveal.find(zarn::answerText(answer, digits)) != std::string::npos);

    const auto result = zarn::checkEntry(entry, digits, answer, turnBefore);
    // Parsed a second time on its own, to hold checkEntry to the same verdict: rejected exactly
    // when there is no value.
    const std::optional<std::int32_t> guess = zarn::parseEntry(entry, digits);
    if (const auto *rejected = std::get_if<zarn::Rejected>(&result)) {
        require(!guess);
        require(rejected->message == zarn::entryMessage(digits) && isValidUtf8(rejected->message));
        return 0;
    }

    const auto &scored = std::get<zarn::Scored>(result);
    // Hexadecimal entries keep below the limit too, because "$" takes up one character: the
    // largest are 255, 4095 and 65535 for 3, 4 and 5 digits.
    require(guess && *guess >= 0 && *guess < limit);
    require(scored.turn == turnBefore + 1);
    const zarn::Score score = scored.score;
    require(score.hits >= 0 && score.blows >= 0 && score.hits + score.blows <= digits);
    // Holds in both directions because guess and secret are both below the limit, so their digits
    // determine them fully.
    require((score.hits == digits) == (*guess == answer));
    require(scored.solved == (*guess == answer));

    const std::string_view line = scored.line;
    require(isValidUtf8(line) && line.ends_with("\r\n"));
    // Built here independently of historyLine; turn 7 gives " 7: ", and its length shows where the
    // guess begins.
    const std::string number = (scored.turn < 10 ? " " : "") + std::to_string(scored.turn) + ": ";
    require(line.starts_with(number));
    const std::string_view guessText = line.substr(number.size(), static_cast<std::size_t>(digits));
    require(guessText.size() == static_cast<std::size_t>(digits) && allDecimalDigits(guessText));
    require(guessText == zarn::answerText(*guess, digits));
    require(line.substr(number.size() + guessText.size()).starts_with(" - "));
    return 0;
}
