#pragma once

#include "engine/Forward.h"
#include "game/core/json/Json.h"

namespace game {

/// One control's entry in a layout. It either takes values from fields or gives them to fields, so that a control lists
/// its members once for both. Reading throws for a member that is missing or does not convert.
class ControlMap {
public:
    /// For writing.
    ControlMap() = default;
    /// For reading. Throws when the value is not a map.
    explicit ControlMap(const Json& source);

    void Member(const char* name, float& field);
    void Member(const char* name, int& field);
    void Member(const char* name, bool& field);
    void Member(const char* name, std::string& field);
    template <class Enum>
    requires std::is_enum_v<Enum>
    void Member(const char* name, Enum& field) {
        auto number = static_cast<int>(field);
        Member(name, number);
        field = static_cast<Enum>(number);
    }
    /// These two may be absent. A texture goes by its name.
    void Optional(const char* name, bool& field);
    void Optional(const char* name, engine::TexturePtr& field);

    /// What was written.
    Json Finish() { return MapOf(std::move(written)); }

    static Json MapOf(Json::Object members);
    static bool IsMap(const Json& value);

private:
    const Json& Value(const char* name) const;
    double Number(const char* name) const;
    template <class Scalar>
    void Write(const char* name, const Scalar& value);

    const Json* source = nullptr;
    Json::Object written;
};

}  // namespace game
