#pragma once

#include "game/core/json/JsonReader.h"
#include "game/core/json/JsonWriter.h"

/// In a source file: lets a `Ref` to one of the class's bases be read and written as this class.
#define JSON_SUBCLASS(Type) \
    [[maybe_unused]] const bool Type##IsEntered = game::json::AddClass(*game::json::ClassOf<Type>());

namespace game {

/// Values as compact JSON that names their type.
///
/// It takes numbers, bools, strings, `Vec2`, `Vec3`, enumerations and records described with Boost.Describe,
/// `std::vector`, `OrderedMap`, and `Ref`s to described classes that derive from `Tracked`. The objects behind `Ref`s
/// may be shared and form cycles: each is written once, with an "$id" if a "$ref" elsewhere points at it.
class TarvoSerializier {
public:
    template <class T>
    static std::string JSONSerialize(const T& value) {
        (void)json::IsEntered<T>;
        Json root;
        json::Writer writer;
        writer.Write(root, value);
        return writer.Finish(root, json::TypeName<T>());
    }

    /// Throws for a text that is not JSON, and gives nothing for one that is not a T.
    /// The objects that the value's `Ref`s lead to are added to `objects`, and last as long as they are kept there.
    template <class T>
    static std::optional<T> JSONDeserialize(std::string_view text, json::Objects& objects) {
        return Rebuild<T>(Json::Parse(text), objects);
    }
    /// For a value without `Ref`s.
    template <class T>
    static std::optional<T> JSONDeserialize(std::string_view text) {
        json::Objects none;
        return JSONDeserialize<T>(text, none);
    }

    template <class T>
    static std::optional<T> Rebuild(const Json& root, json::Objects& objects) {
        (void)json::IsEntered<T>;
        json::Reader reader(root, objects);
        T value{};
        if (root.IsNull() || !reader.Read(root, value)) return std::nullopt;
        reader.FillObjects();
        return value;
    }
};

template <class T>
const json::ObjectClass* json::ClassOf() {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
        return nullptr;
    } else {
        static const ObjectClass description{
            .Name = TypeName<T>(),
            .Type = &typeid(T),
            .Create = []() -> std::unique_ptr<engine::Tracked> { return std::make_unique<T>(); },
            .Read = [](Reader& reader, const Json& form,
                       engine::Tracked& object) { reader.ReadMembers(form, static_cast<T&>(object)); },
            .Write = [](Writer& writer, Json& form,
                        const engine::Tracked& object) { writer.WriteMembers(form, static_cast<const T&>(object)); },
        };
        return &description;
    }
}

}  // namespace game
