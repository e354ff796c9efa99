#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A float to 7 significant digits without trailing zeros: 0.3f * 100 gives "30".
std::string FloatText(float value);

/// A float rounded to a whole number, halves away from zero.
std::string WholeText(float value);

/// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
