#pragma once

#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <type_traits>

/// Lists a struct's fields, and its bases whose fields it carries too, so that they can be walked by name. Written
/// after the struct and in its namespace: `ENGINE_STRUCT_MEMBERS(Terminus, (Stop), (Place))`. Either list may be `()`.
#define ENGINE_STRUCT_MEMBERS(Struct, Bases, Fields) BOOST_DESCRIBE_STRUCT(Struct, Bases, Fields)

namespace engine {

/// Whether the type's members were listed with ENGINE_STRUCT_MEMBERS.
template <class T>
inline constexpr bool HasStructMembers = boost::describe::has_describe_members<T>::value;

/// Calls `visit(name, pointer to member)` for each field that the record itself lists, in the order listed.
/// The fields of its bases are not among them: walk those with `ForEachBase`.
template <class Record, class Visit>
constexpr void ForEachField(Visit&& visit) {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<Record, mod_any_access>>(
        [&](auto field) { visit(field.name, field.pointer); });
}

/// Calls `visit(std::type_identity<Base>())` for each public base that the record lists, in the order listed.
template <class Record, class Visit>
constexpr void ForEachBase(Visit&& visit) {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_bases<Record, mod_public>>(
        [&]<class Base>(Base) { visit(std::type_identity<typename Base::type>()); });
}

}  // namespace engine
