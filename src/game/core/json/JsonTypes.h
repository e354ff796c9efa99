/*
 * Sorts C++ types into kinds at compile time and gives each a name for "$type". The reader and the
 * writer choose a form by these kinds, and walk records through ForEachMember, so both see the
 * same members under the same names. Shared classes are described by ObjectClass, whose function
 * pointers let code that knows no more than Tracked create, read and write them.
 */
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Record.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/json/Json.h"
#include "game/core/json/JsonTypeName.h"

/// How the typed JSON form sees C++ types.
namespace game::json {

// False unless the specialisation below matches. It matches the exact type, so a const vector or a
// reference to one does not count.
template <class T>
inline constexpr bool IsList = false;
template <class T>
inline constexpr bool IsList<std::vector<T>> = true;

template <class T>
inline constexpr bool IsMap = false;
template <class Key, class Value>
inline constexpr bool IsMap<engine::OrderedMap<Key, Value>> = true;

template <class T>
inline constexpr bool IsRef = false;
template <class T>
inline constexpr bool IsRef<engine::Ref<T>> = true;

// Includes bool and the character types, as they are arithmetic, but no enumerations.
template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

template <class T>
concept Vector = std::is_same_v<T, engine::Vec2> || std::is_same_v<T, engine::Vec3>;

/// Calls `visit(name, member)` for each listed member: the record's own first, then those of its listed bases.
template <class T, class Visit>
void ForEachMember(T& record, Visit&& visit) {
    using Record = std::remove_const_t<T>;
    if constexpr (Vector<Record>) {
        // Vec2 has length 2 and so uses just "x" and "y".
        constexpr const char* Names[] = {"x", "y", "z"};
        for (int axis = 0; axis < Record::length(); ++axis) visit(Names[axis], record[axis]);
    } else {
        engine::ForEachField<Record>([&](const char* name, auto field) { visit(name, record.*field); });
        engine::ForEachBase<Record>([&]<class Base>(std::type_identity<Base>) {
            if constexpr (engine::HasStructMembers<Base>) {
                // The cast carries over the constness of the record, so a visitor of a const
                // record cannot change the members of its bases. The call recurses, which reaches
                // the bases of bases too.
                ForEachMember(static_cast<std::conditional_t<std::is_const_v<T>, const Base, Base>&>(record), visit);
            }
        });
    }
}

/// Without its namespace, and with a plus sign after an enclosing class.
std::string PlainTypeName(const std::type_info& type);
std::string MapTypeName(const std::string& key, const std::string& value);

// The order of the cases matters: a name given by JSON_TYPE_NAME wins over all others, and bool
// must come before the integers, since it is one of them.
template <class T>
std::string TypeName() {
    if constexpr (requires { JsonTypeName(std::type_identity<T>()); }) {
        return JsonTypeName(std::type_identity<T>());
    } else if constexpr (std::is_same_v<T, bool>) {
        return "Boolean";
    } else if constexpr (std::is_integral_v<T>) {
        // Size alone decides, so short and int share a name, and signed and unsigned do too.
        return sizeof(T) > 4 ? "Integer64" : "Integer32";
    } else if constexpr (std::is_floating_point_v<T>) {
        return sizeof(T) > 4 ? "Float64" : "Float32";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "Text";
    } else if constexpr (IsList<T>) {
        // Nests by recursion: a list of lists of float is "Float32[][]".
        return TypeName<typename T::value_type>() + "[]";
    } else if constexpr (IsMap<T>) {
        return MapTypeName(TypeName<typename T::Entry::first_type>(), TypeName<typename T::Entry::second_type>());
    } else if constexpr (IsRef<T>) {
        // A reference goes by the name of the class it points to. The expression in decltype is
        // never evaluated.
        return TypeName<std::remove_reference_t<decltype(*T())>>();
    } else {
        return PlainTypeName(typeid(T));
    }
}

class Reader;
class Writer;

/// A class whose objects are shared through `Ref`s.
struct ObjectClass {
    std::string Name;
    // Compared with the run-time type of an object to find its entry when writing.
    const std::type_info* Type = nullptr;
    // Makes an object whose members are read later. The reader also calls it just to test whether
    // the class fits a reference.
    std::unique_ptr<engine::Tracked> (*Create)() = nullptr;
    // The object must be of this very class, as it arrives as a plain Tracked.
    void (*Read)(Reader&, const Json& form, engine::Tracked& object) = nullptr;
    void (*Write)(Writer&, Json& form, const engine::Tracked& object) = nullptr;
};

// The types that the program reads and writes. They enter themselves before `main`.
bool AddKnownType(std::string name);
bool IsKnownType(std::string_view name);
bool IsScalarType(std::string_view name);
bool AddClass(const ObjectClass& objectClass);
const ObjectClass* FindClass(std::string_view name);
const ObjectClass* FindClass(const std::type_info& type);

// Using this for a type is what enters its name, as a variable template is instantiated on use.
// The value tells whether the name was new, not whether it is known.
template <class T>
inline const bool IsEntered = AddKnownType(TypeName<T>());

}  // namespace game::json
