#pragma once

#include <type_traits>

/// Beside a described record or enumeration: the name that stands for it in "$type". Without one it goes by its own.
#define JSON_TYPE_NAME(Type, name) \
    [[maybe_unused]] constexpr const char* JsonTypeName(std::type_identity<Type>) { return name; }
