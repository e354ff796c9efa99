/*
 * Formats floats with fmt and converts between UTF-8 bytes and UTF-32 characters. Decoding does
 * not stop at malformed input but puts a replacement character in its place and reads on.
 */
#include "engine/base/Text.h"

#include <fmt/core.h>

#include <bit>
#include <cmath>

namespace engine {
namespace {
constexpr char32_t Replacement = 0xfffd;
constexpr char32_t LastCharacter = 0x10ffff;
}  // namespace

// Adding zero turns a negative zero into a plain one.
std::string FloatText(float value) { return fmt::format("{:.7g}", value + 0.0f); }

// Rounded before formatting, as the format alone takes halves to the even neighbour: 2.5 would
// give "2", not "3".
std::string WholeText(float value) { return fmt::format("{:.0f}", std::round(value) + 0.0f); }

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        // The leading ones give the sequence's length: none for ASCII, one for a stray
        // continuation byte.
        const int length = std::countl_one(lead);
        if (length == 0 || length == 1 || length > 4) {
            decoded += length == 0 ? char32_t(lead) : Replacement;
            continue;
        }
        // The shift binds first and leaves the lead's payload bits: 0xC3 0xA9 gives 3, then 3 << 6
        // | 0x29 = 0xE9.
        char32_t character = lead & 0x7f >> length;
        int read = 1;
        // A byte that does not continue the sequence is left unread, so the character after a
        // truncated one survives.
        for (; read < length && at < text.size() && (text[at] & 0xc0) == 0x80; ++read) {
            character = character << 6 | (text[at++] & 0x3f);
        }
        decoded += read == length && character <= LastCharacter ? character : Replacement;
    }
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t character : text) {
        if (character < 0x80) {
            encoded += static_cast<char>(character);
            continue;
        }
        const int followers = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
        // The cast keeps the low byte, so the marker is 0xC0, 0xE0 or 0xF0 for 1, 2 or 3
        // followers. U+20AC becomes E2 82 AC.
        encoded += static_cast<char>(0xff80 >> followers | character >> 6 * followers);
        for (int i = followers - 1; i >= 0; --i) encoded += static_cast<char>(0x80 | (character >> 6 * i & 0x3f));
    }
    return encoded;
}

}  // namespace engine
