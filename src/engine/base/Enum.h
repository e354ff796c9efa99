#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

template <class Enum>
struct EnumMember {
    Enum Value;
    std::string_view Name;
};

/// The members of an enumeration described with BOOST_DESCRIBE_ENUM, in declaration order.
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
