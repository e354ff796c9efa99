/*
 * Turns text into a Json tree, prints a tree as text and frees it, keeping the pending nodes in
 * lists on the heap, so that deep nesting costs no call stack. Document alternates two steps:
 * ReadValue fills one place, then NextPlace closes what has ended and gives the next place. Both
 * work on the unread text and on the list of open containers. Printing mirrors the parser: what it
 * writes for numbers and texts is chosen so that parsing gives the same kind of value back.
 */
#include "game/core/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

using namespace engine;

namespace game {

namespace {

// The characters that are written as a backslash and a letter, and their letters.
constexpr std::string_view Escaped{"\"\\\a\b\f\n\r\t\0", 9};
// Pairs with Escaped by position, so both need the same order and length: a line feed is at index
// 5 there and its "n" at index 5 here. The length 9 is given above because the list ends in a zero
// character, at which a plain literal would be cut off.
constexpr std::string_view EscapeLetters = "\"\\abfnrt0";

// UTF-16 splits a code point from 0x10000 up into a high unit, 0xd800 to 0xdbff, and a low unit,
// 0xdc00 to 0xdfff. Each carries 10 bits, hence the range of 0x400.
constexpr char32_t HighSurrogate = 0xd800;
constexpr char32_t LowSurrogate = 0xdc00;
constexpr char32_t SurrogateRange = 0x400;
constexpr char32_t FirstPaired = 0x10000;
constexpr char32_t Replacement = 0xfffd;

// Reads one text from front to back. It holds a view and not a copy, so the text must outlive it.
class Parser {
public:
    explicit Parser(std::string_view text) : rest(text) {}

    Json Document() {
        SkipBlanks();
        if (rest.empty()) throw Error("No input");
        Json root;
        // For "[1]" the first round opens the array, NextPlace adds an element, the second round
        // fills it with 1, and NextPlace then takes the bracket and gives null.
        for (Json* place = &root; place; place = NextPlace()) ReadValue(*place);
        SkipBlanks();
        if (!rest.empty()) Fail("there is more after the value");
        return root;
    }

private:
    [[noreturn]] static void Fail(std::string_view why) { throw Error(fmt::format("Error while parsing: {}", why)); }

    // Leaves the text untouched when the token is not next, so callers can try one token after
    // another. It skips no blanks, which matters inside a text.
    bool Take(std::string_view token) {
        const bool found = rest.starts_with(token);
        if (found) rest.remove_prefix(token.size());
        return found;
    }

    void Expect(std::string_view token) {
        SkipBlanks();
        if (!Take(token)) Fail(fmt::format("expected {}", token));
    }

    void SkipBlanks() {
        while (true) {
            // The search gives npos when nothing but blanks is left; the minimum turns that into
            // the whole rest, as remove_prefix must not go beyond the end.
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t\r\n"), rest.size()));
            if (Take("//")) {
                // The line feed stays for the next round to skip. A comment of this kind may also
                // end with the text.
                rest.remove_prefix(std::min(rest.find('\n'), rest.size()));
            } else if (Take("/*")) {
                const std::size_t end = rest.find("*/");
                if (end == rest.npos) Fail("a comment does not end");
                rest.remove_prefix(end + 2);
            } else {
                return;
            }
        }
    }

    /// An array or object is only opened here.
    void ReadValue(Json& place) {
        SkipBlanks();
        if (Take("[")) {
            place = Json(Json::Array());
            open.push_back(&place);
        } else if (Take("{")) {
            place = Json(Json::Object());
            open.push_back(&place);
        } else if (Take("\"")) {
            place = Json(RestOfText());
        } else if (Take("true")) {
            place = Json(true);
        } else if (Take("false")) {
            place = Json(false);
        } else if (!Take("null")) {
            // Unknown words and the end of the text come here too, and fail in Convert because no
            // digits are found. "null" needs no assignment above, since each place handed in is a
            // fresh null.
            place = ReadNumber();
        }
    }

    /// Closes what ends here, and gives the place of the next value; null when the root is complete.
    Json* NextPlace() {
        // "continue" still runs pop_back, so a closed container makes way for its parent; "]]"
        // closes two in one call.
        for (; !open.empty(); open.pop_back()) {
            SkipBlanks();
            if (auto* elements = open.back()->As<Json::Array>()) {
                if (Take("]")) continue;
                // A comma is due from the second element on. A value must then follow, so "[1,]"
                // fails when the bracket is read as a number.
                if (!elements->empty()) Expect(",");
                return &elements->emplace_back();
            }
            // Nothing but arrays and objects enters the open list, so what is no array must be an
            // object.
            Json::Object& members = *open.back()->As<Json::Object>();
            if (Take("}")) {
                RefuseDuplicates(members);
                continue;
            }
            if (!members.empty()) Expect(",");
            Expect("\"");
            // The member is added as null and filled in place afterwards. Its address holds until
            // the next member is added, and by then it is complete.
            members.emplace_back(RestOfText(), Json());
            Expect(":");
            return &members.back().second;
        }
        return nullptr;
    }

    // Sorting puts equal names side by side, which spares comparing each pair: a, b, a becomes a,
    // a, b. The views point into the members, which do not change meanwhile.
    static void RefuseDuplicates(const Json::Object& members) {
        std::vector<std::string_view> names;
        names.reserve(members.size());
        for (const auto& member : members) names.push_back(member.first);
        std::ranges::sort(names);
        if (std::ranges::adjacent_find(names) != names.end()) Fail("a member's name comes twice");
    }

    Json ReadNumber() {
        if (Take("Infinity")) return Json(HUGE_VAL);
        if (Take("-Infinity")) return Json(-HUGE_VAL);
        if (Take("NaN")) return Json(std::nan(""));
        // std::from_chars accepts no leading plus, so it is dropped first.
        Take("+");
        // Takes any run of these characters, well formed or not. "1-2" is taken whole, and Convert
        // refuses it because it stops after the 1.
        const std::string_view digits = rest.substr(0, rest.find_first_not_of("0123456789+-.eE"));
        rest.remove_prefix(digits.size());
        // A point or an exponent makes a double: "1" becomes an integer and "1.0" a double. A
        // whole number beyond 64 bits is refused, not turned into a double.
        const bool whole = digits.find_first_of(".eE") == digits.npos;
        return whole ? Json(Convert<std::int64_t>(digits)) : Json(Convert<double>(digits));
    }

    // The base is a pack because std::from_chars takes one for integers but not for floating
    // point.
    template <class Number, class... Base>
    static Number Convert(std::string_view digits, Base... base) {
        Number number{};
        const char* const last = digits.data() + digits.size();
        const auto [end, problem] = std::from_chars(digits.data(), last, number, base...);
        if (problem != std::errc() || end != last) Fail("a value is missing, malformed or out of range");
        return number;
    }

    char TakeInText() {
        if (rest.empty()) Fail("a text does not end");
        const char character = rest.front();
        rest.remove_prefix(1);
        return character;
    }

    // Expects the opening quote to be taken already, and takes the closing one. Bytes outside an
    // escape are copied as they stand, line feeds included.
    std::string RestOfText() {
        std::string text;
        while (!Take("\"")) {
            // The two longer escapes must be tried before the lone backslash, as "u" and "/" are
            // not among EscapeLetters.
            if (Take("\\u")) {
                const char32_t code = ReadCode();
                text += EncodeUtf8({&code, 1});
            } else if (Take("\\/")) {
                text += '/';
            } else if (Take("\\")) {
                const std::size_t escape = EscapeLetters.find(TakeInText());
                if (escape == EscapeLetters.npos) Fail("an escape is unknown");
                text += Escaped[escape];
            } else {
                text += TakeInText();
            }
        }
        return text;
    }

    char32_t ReadCodeUnit() {
        // Elements in braces are evaluated from left to right, which keeps the digits in order;
        // the arguments of an ordinary call have no such guarantee.
        const char digits[] = {TakeInText(), TakeInText(), TakeInText(), TakeInText()};
        return Convert<std::uint16_t>({digits, std::size(digits)}, 16);
    }

    // Joins a surrogate pair: for d83d and de00 the parts are 0x3d and 0x200, and 0x10000 + 0x3d *
    // 0x400 + 0x200 gives 0x1f600.
    char32_t ReadCode() {
        const char32_t first = ReadCodeUnit();
        if (first < HighSurrogate || first >= LowSurrogate + SurrogateRange) return first;
        // A low unit that comes first, or a high one with no further escape behind it, stands for
        // no character.
        if (first >= LowSurrogate || !Take("\\u")) return Replacement;
        // Below 0xdc00 the unsigned difference wraps to a huge value, so the one comparison that
        // follows checks both ends of the range.
        const char32_t low = ReadCodeUnit() - LowSurrogate;
        return low < SurrogateRange ? FirstPaired + (first - HighSurrogate) * SurrogateRange + low : Replacement;
    }

    std::string_view rest;
    // The containers being read, outermost first. The pointers stay valid because elements are
    // added to the innermost one alone, so no open container is moved.
    std::vector<Json*> open;
};

// Writes everything above 127 as escapes, so a text value prints as plain ASCII.
void PrintText(std::string_view text, std::string& out) {
    const auto printUnit = [&](char32_t unit) { out += fmt::format("\\u{:04x}", static_cast<unsigned>(unit)); };
    out += '"';
    for (const char32_t code : DecodeUtf8(text)) {
        if (code >= FirstPaired) {
            // Undoes ReadCode: 0x1f600 less 0x10000 is 0xf600, which divides into 0x3d and 0x200
            // and prints as d83d and de00.
            printUnit(HighSurrogate + (code - FirstPaired) / SurrogateRange);
            printUnit(LowSurrogate + (code - FirstPaired) % SurrogateRange);
        } else if (code > 127) {
            printUnit(code);
        } else if (const std::size_t escape = Escaped.find(static_cast<char>(code)); escape != Escaped.npos) {
            out += {'\\', EscapeLetters[escape]};
        } else {
            out += static_cast<char>(code);
        }
    }
    out += '"';
}

// Escapes just the quote and the backslash. RestOfText takes other characters unchanged, so names
// read back the same.
void PrintName(std::string_view name, std::string& out) {
    out += '"';
    for (const char character : name) {
        if (character == '"' || character == '\\') out += '\\';
        out += character;
    }
    out += "\":";
}

// The three words are those that ReadNumber accepts.
std::string NumberText(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    std::string text = fmt::format("{}", number);
    std::ranges::replace(text, 'e', 'E');
    // 2.0 is formatted as "2" and would read back as an integer, so it gets ".0". A text with an
    // exponent, such as "1E+30", already reads as a double.
    return text.find_first_of(".E") == text.npos ? text + ".0" : text;
}

void PrintScalar(const Json& node, std::string& out) {
    if (const auto* text = node.As<std::string>()) {
        PrintText(*text, out);
    } else if (const auto* integer = node.As<std::int64_t>()) {
        out += std::to_string(*integer);
    } else if (const auto* number = node.As<double>()) {
        out += NumberText(*number);
    } else if (const auto* flag = node.As<bool>()) {
        out += *flag ? "true" : "false";
    } else {
        out += "null";
    }
}

/// Moves the arrays and objects directly inside a node to a list.
void DetachBranches(Json& node, std::vector<Json>& branches) {
    const auto detach = [&](Json& child) {
        // Scalars stay behind and go with the clear below. A moved container leaves an empty one,
        // whose destructor finds nothing to detach.
        if (child.As<Json::Array>() || child.As<Json::Object>()) branches.push_back(std::move(child));
    };
    if (auto* elements = node.As<Json::Array>()) {
        for (Json& element : *elements) detach(element);
        elements->clear();
    } else if (auto* members = node.As<Json::Object>()) {
        for (auto& member : *members) detach(member.second);
        members->clear();
    }
}

}  // namespace

// Freeing members the default way would recurse once per level of nesting. Here the branches are
// moved to a list and emptied one by one.
Json::~Json() {
    std::vector<Json> branches;
    DetachBranches(*this, branches);
    while (!branches.empty()) {
        // Its own destructor runs at the end of each round, but by then it has no children, so the
        // recursion stops there.
        Json branch = std::move(branches.back());
        branches.pop_back();
        DetachBranches(branch, branches);
    }
}

Json Json::Parse(std::string_view text) { return Parser(text).Document(); }

std::string Json::Print() const {
    std::string out;
    std::vector<std::pair<const Json*, std::size_t>> path{{this, 0}};  // Each with its count of children begun.
    while (!path.empty()) {
        const Json& node = *path.back().first;
        // For "[1,2]" index 0 writes the bracket and begins the 1, index 1 writes the comma and
        // begins the 2, and index 2 equals the size and closes. An empty array opens and closes at
        // index 0.
        const std::size_t index = path.back().second++;
        const auto* elements = node.As<Array>();
        const auto* members = node.As<Object>();
        if (!elements && !members) {
            PrintScalar(node, out);
            path.pop_back();
            continue;
        }
        if (index == 0) out += elements ? '[' : '{';
        if (index == (elements ? elements->size() : members->size())) {
            out += elements ? ']' : '}';
            path.pop_back();
            continue;
        }
        if (index > 0) out += ',';
        if (members) PrintName((*members)[index].first, out);
        // May move the entries of the path, but the node refers to the tree and not to the path.
        path.emplace_back(elements ? &(*elements)[index] : &(*members)[index].second, 0);
    }
    return out;
}

std::optional<double> Json::Number() const {
    // Integers beyond 2^53 may be rounded here.
    if (const auto* integer = As<std::int64_t>()) return static_cast<double>(*integer);
    if (const auto* number = As<double>()) return *number;
    return std::nullopt;
}

// Searches in order and gives the first match. The pointer is into the tree, so it lasts no longer
// than the member stays in place.
const Json* Json::Find(std::string_view name) const {
    if (const auto* members = As<Object>()) {
        for (const auto& [memberName, member] : *members) {
            if (memberName == name) return &member;
        }
    }
    return nullptr;
}

}  // namespace game
