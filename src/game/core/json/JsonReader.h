#pragma once

#include <unordered_map>

#include "game/core/json/JsonTypes.h"

namespace game::json {

/// Owns the shared objects that a text was rebuilt into.
using Objects = std::vector<std::unique_ptr<engine::Tracked>>;

template <class T>
const ObjectClass* ClassOf();

/// Rebuilds values from one tree. A shared object is made when it is first met and filled later, so that the depth of a
/// graph costs no stack.
class Reader {
public:
    Reader(const Json& root, Objects& objects);

    /// Tells whether it could. If not, the value is left as it was.
    template <class T>
    bool Read(const Json& node, T& value) {
        const Json* definition = Resolve(node);
        if (!definition) return false;
        if constexpr (IsRef<T>) {
            return ReadRef(*definition, value);
        } else {
            const std::string* type = TypeOf(*definition);
            if (type && !IsKnownType(*type) && *type != TypeName<T>()) return false;
            return ReadForm(ContentOf(*definition), value);
        }
    }

    /// A member that is missing or unreadable keeps its value.
    template <class T>
    void ReadMembers(const Json& form, T& record) {
        ForEachMember(record, [&](const char* name, auto& member) {
            if (const Json* node = form.Find(name)) Read(*node, member);
        });
    }

    /// Reads the members of the shared objects made so far, and of all that those lead to.
    void FillObjects();

    /// The "$type" of a value, if it has one.
    static const std::string* TypeOf(const Json& node);
    /// A value's own form, out of its "$content" if it is wrapped.
    static const Json& ContentOf(const Json& node);

private:
    using Fits = bool (*)(const engine::Tracked&);

    struct Unfilled {
        const ObjectClass* Class;
        const Json* Form;
        engine::Tracked* Object;
    };

    const Json* Resolve(const Json& node) const;
    engine::Tracked* ObjectOf(const Json& definition, const ObjectClass* declared, Fits fits);
    static std::optional<std::int64_t> WholeNumber(const Json& form);
    static std::optional<float> SingleNumber(const Json& form);

    template <class T>
    static bool Assign(T& value, const auto& found) {
        if (found) value = static_cast<T>(*found);
        return static_cast<bool>(found);
    }

    template <class T>
    bool ReadRef(const Json& definition, engine::Ref<T>& value) {
        const Fits fits = [](const engine::Tracked& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        T* object = dynamic_cast<T*>(ObjectOf(definition, ClassOf<T>(), fits));
        if (!object && !definition.IsNull()) return false;
        value = object;
        return true;
    }

    template <class T>
    bool ReadForm(const Json& form, T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            return Assign(value, form.As<T>());
        } else if constexpr (std::is_integral_v<T>) {
            const auto number = WholeNumber(form);
            return number && std::in_range<T>(*number) && Assign(value, number);
        } else if constexpr (std::is_same_v<T, float>) {
            return Assign(value, SingleNumber(form));
        } else if constexpr (std::is_same_v<T, double>) {
            return Assign(value, form.Number());
        } else if constexpr (std::is_enum_v<T>) {
            if (const auto* name = form.As<std::string>()) return Assign(value, engine::EnumFromName<T>(*name));
            std::underlying_type_t<T> number{};
            return ReadForm(form, number) && Assign(value, &number);
        } else if constexpr (IsList<T>) {
            return ReadList(form, value);
        } else if constexpr (IsMap<T>) {
            return ReadMap(form, value);
        } else {
            if (form.As<Json::Object>()) ReadMembers(form, value);
            return form.As<Json::Object>() != nullptr;
        }
    }

    template <class T>
    bool ReadList(const Json& form, std::vector<T>& value) {
        const auto* elements = form.As<Json::Array>();
        if (!elements) return false;
        std::vector<T> list;
        for (const Json& node : *elements) {
            T element{};
            if (!Read(node, element)) return false;
            list.push_back(std::move(element));
        }
        value = std::move(list);
        return true;
    }

    template <class Key, class Value>
    bool ReadMap(const Json& form, engine::OrderedMap<Key, Value>& value) {
        engine::OrderedMap<Key, Value> map;
        const auto add = [&](const Json* keyNode, const Json* valueNode) {
            Key key{};
            return keyNode && valueNode && Read(*keyNode, key) && Read(*valueNode, map[key]);
        };
        if (const auto* members = form.As<Json::Object>()) {
            for (const auto& [name, node] : *members) {
                const Json key(name);
                if (!IsReserved(name) && !add(&key, &node)) return false;
            }
        } else if (const auto* pairs = form.As<Json::Array>()) {
            for (const Json& pair : *pairs) {
                if (!add(pair.Find("Key"), pair.Find("Value"))) return false;
            }
        } else {
            return false;
        }
        value = std::move(map);
        return true;
    }

    static bool IsReserved(std::string_view name);

    Objects& objects;
    std::unordered_map<std::string_view, const Json*> definitions;
    std::unordered_map<const Json*, engine::Tracked*> made;
    std::vector<Unfilled> unfilled;
};

}  // namespace game::json
