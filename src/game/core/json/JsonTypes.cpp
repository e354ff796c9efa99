/*
 * Builds the names that stand for C++ types in "$type", and keeps the register of known names and
 * shared classes. AddKnownType and AddClass fill it; the reader and the writer then look classes
 * up by name or by run-time type.
 */
#include "game/core/json/JsonTypes.h"

#include <set>

#include "engine/base/TypeName.h"

using namespace engine;

namespace game::json {

namespace {
// Both are filled before `main` and only read afterwards.
std::set<std::string, std::less<>>& KnownTypes() {
    // Local to the function so that it is built on first use: entries come from initialisers in
    // several source files, whose order is not fixed.
    static std::set<std::string, std::less<>> names;
    return names;
}

std::vector<const ObjectClass*>& Classes() {
    static std::vector<const ObjectClass*> classes;
    return classes;
}

constexpr std::string_view MapPrefix = "Dictionary`2";
}  // namespace

std::string PlainTypeName(const std::type_info& type) {
    std::string name = ReadableTypeName(type);
    // Each prefix is tried once and in this order, so a name loses "game::" first and then an
    // unnamed namespace behind it.
    for (const std::string_view space : {"game::", "(anonymous namespace)::"}) {
        if (name.starts_with(space)) name.erase(0, space.size());
    }
    // What is left of the scopes is joined by plus signs: "Outer::Inner" becomes "Outer+Inner".
    for (std::size_t at; (at = name.find("::")) != name.npos;) name.replace(at, 2, "+");
    return name;
}

std::string MapTypeName(const std::string& key, const std::string& value) {
    return fmt::format("{0}[[{1}, {3}],[{2}, {3}]]", MapPrefix, key, value, "Capeside, 1.0, neutral, none");
}

bool AddKnownType(std::string name) { return KnownTypes().insert(std::move(name)).second; }

bool IsScalarType(std::string_view name) {
    static const std::string names[] = {TypeName<bool>(),  TypeName<int>(),    TypeName<std::int64_t>(),
                                        TypeName<float>(), TypeName<double>(), TypeName<std::string>()};
    return Contains(names, name);
}

bool IsKnownType(std::string_view name) {
    // A map is known by its prefix alone; its key and value types are not looked at.
    return IsScalarType(name) || name.starts_with(MapPrefix) || KnownTypes().contains(name);
}

// Keeps the address and not a copy, so the entry must live as long as lookups are made.
bool AddClass(const ObjectClass& objectClass) {
    Classes().push_back(&objectClass);
    return AddKnownType(objectClass.Name);
}

const ObjectClass* FindClass(std::string_view name) {
    const auto found = std::ranges::find(Classes(), name, &ObjectClass::Name);
    return found != Classes().end() ? *found : nullptr;
}

const ObjectClass* FindClass(const std::type_info& type) {
    const auto found = std::ranges::find_if(Classes(), [&](const ObjectClass* entry) { return *entry->Type == type; });
    return found != Classes().end() ? *found : nullptr;
}

}  // namespace game::json
