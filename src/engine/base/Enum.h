#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <optional>
#include <string>
#include <string_view>

/// Lists an enumeration's members for `EnumMembers`, written after an enumeration at namespace scope and in the same
/// namespace: `ENGINE_ENUM_MEMBERS(Fruit, Apple, Pear)`.
#define ENGINE_ENUM_MEMBERS(...) BOOST_DESCRIBE_ENUM(__VA_ARGS__)
/// The same for an enumeration declared inside a class, written in that class.
#define ENGINE_NESTED_ENUM_MEMBERS(...) BOOST_DESCRIBE_NESTED_ENUM(__VA_ARGS__)
/// Declares a scoped enumeration and lists its members at once: `ENGINE_DEFINE_ENUM_CLASS(Fruit, Apple, Pear)`.
#define ENGINE_DEFINE_ENUM_CLASS(...) BOOST_DEFINE_ENUM_CLASS(__VA_ARGS__)

namespace engine {

template <class Enum>
struct EnumMember {
    Enum Value;
    std::string_view Name;
};

/// The members of an enumeration described with ENGINE_ENUM_MEMBERS, in declaration order.
template <class Enum>
inline constexpr auto EnumMembers = []<template <class...> class List, class... Member>(List<Member...>) {
    return std::array<EnumMember<Enum>, sizeof...(Member)>{{{Member::value, Member::name}...}};
}(boost::describe::describe_enumerators<Enum>{});

/// The member's name, or the number when no member has that value.
template <class Enum>
std::string EnumName(Enum value) {
    for (const auto& member : EnumMembers<Enum>) {
        if (member.Value == value) return std::string(member.Name);
    }
    return std::to_string(static_cast<long long>(value));
}

template <class Enum>
std::optional<Enum> EnumFromName(std::string_view name) {
    for (const auto& member : EnumMembers<Enum>) {
        if (member.Name == name) return member.Value;
    }
    return std::nullopt;
}

}  // namespace engine
