#pragma once

#include "game/core/json/JsonTypes.h"

namespace game::json {

template <class T>
const ObjectClass* ClassOf();

/// Turns one value into a tree. A shared object gets its place when it is met and is written later, depth first, so
/// that the depth of a graph costs no stack; a place must therefore not move once it is written to.
class Writer {
public:
    template <class T>
    void Write(Json& out, const T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
            out = Json(value);
        } else if constexpr (std::is_integral_v<T>) {
            out = Json(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            out = Json(Shortened(value));
        } else if constexpr (std::is_enum_v<T>) {
            const std::string name = engine::EnumName(value);
            out = engine::EnumFromName<T>(name) ? Json(name) : Json(static_cast<std::int64_t>(value));
        } else if constexpr (IsRef<T>) {
            if (value) waiting.push_back({&out, value.Get(), ClassOf<std::remove_reference_t<decltype(*value)>>()});
        } else if constexpr (IsList<T>) {
            out = Json(Json::Array(value.size()));
            Json* place = out.As<Json::Array>()->data();
            for (const typename T::value_type& element : value) Write(*place++, element);
        } else if constexpr (IsMap<T>) {
            WriteMap(out, value);
        } else {
            WriteMembers(out, value);
        }
    }

    template <class T>
    void WriteMembers(Json& out, const T& record) {
        std::size_t count = 0;
        ForEachMember(record, [&](const char*, const auto&) { ++count; });
        Json::Object& members = BeginObject(out, count);
        ForEachMember(record, [&](const char* name, const auto& member) { Write(AddMember(members, name), member); });
    }

    /// Writes the shared objects, and gives the text of the root under its type's name.
    std::string Finish(Json& root, const std::string& typeName);

private:
    struct Waiting {
        Json* Place;
        const engine::Tracked* Object;
        const ObjectClass* Declared;  ///< Null for an abstract class.
    };

    static double Shortened(float value);
    static Json::Object& BeginObject(Json& out, std::size_t memberCount);
    static Json& AddMember(Json::Object& members, std::string name);
    void WriteObject(const Waiting& entry);

    template <class Key, class Value>
    void WriteMap(Json& out, const engine::OrderedMap<Key, Value>& map) {
        if constexpr (std::is_same_v<Key, std::string> || std::is_enum_v<Key>) {
            Json::Object& members = BeginObject(out, map.size());
            for (const auto& [key, value] : map) {
                if constexpr (std::is_enum_v<Key>) {
                    Write(AddMember(members, engine::EnumName(key)), value);
                } else {
                    Write(AddMember(members, key), value);
                }
            }
        } else {
            out = map.empty() ? Json(Json::Object()) : Json(Json::Array(map.size()));
            std::size_t index = 0;
            for (const auto& [key, value] : map) {
                Json::Object& pair = BeginObject(out.As<Json::Array>()->at(index++), 2);
                Write(AddMember(pair, "Key"), key);
                Write(AddMember(pair, "Value"), value);
            }
        }
    }

    std::vector<Waiting> waiting;
};

}  // namespace game::json
