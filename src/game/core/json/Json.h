#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

/// A JSON value as a tree. Parsing, printing and freeing take any depth of nesting; it can be moved but not copied.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;  ///< In the order of the text.

    /// Null.
    Json() = default;
    explicit Json(bool flag) : value(flag) {}
    explicit Json(std::int64_t integer) : value(integer) {}
    explicit Json(double number) : value(number) {}
    explicit Json(std::string text) : value(std::move(text)) {}
    explicit Json(const char* text) : value(std::string(text)) {}
    explicit Json(Array elements) : value(std::move(elements)) {}
    explicit Json(Object members) : value(std::move(members)) {}
    Json(Json&&) noexcept = default;
    Json& operator=(Json&&) noexcept = default;
    ~Json();

    /// Takes comments, and Infinity and NaN. Throws for anything but one whole value.
    static Json Parse(std::string_view text);
    /// Without any blanks.
    std::string Print() const;

    bool IsNull() const { return value.index() == 0; }
    /// The value if it is a T, else null. T is bool, std::int64_t, double, std::string, Array or Object.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&value);
    }
    template <class T>
    T* As() {
        return std::get_if<T>(&value);
    }
    /// Either kind of number.
    std::optional<double> Number() const;
    /// Null when this is no object or has no such member.
    const Json* Find(std::string_view name) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> value;
};

}  // namespace game
