/*
 * Moves values between a control's fields and its Json entry, in the direction that `source`
 * decides: null appends to `written`, otherwise members are looked up by name. MapOf stamps the
 * type tag that IsMap later demands. Numbers, flags and enums are all read through Number, so they
 * share its checks.
 */
#include "game/input/layout/ControlMap.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "game/core/TarvoSerializier.h"
#include "game/input/layout/BaseControl.h"

using namespace engine;

namespace game {
namespace {

constexpr char MapType[] = "GeneralMap";

[[noreturn]] void Refuse(const char* name) {
    throw Error(fmt::format("The control's member {} is missing or does not convert", name));
}

}  // namespace

// Only the pointer is kept, so the Json must outlive this object.
ControlMap::ControlMap(const Json& source) : source(&source) {
    if (!IsMap(source)) throw Error("A layout's entry is not a map");
}

Json ControlMap::MapOf(Json::Object members) {
    members.emplace_back("$type", Json(MapType));
    return Json(std::move(members));
}

bool ControlMap::IsMap(const Json& value) {
    const Json* type = value.Find("$type");
    return type && type->As<std::string>() && *type->As<std::string>() == MapType;
}

const Json& ControlMap::Value(const char* name) const {
    const Json* member = source->Find(name);
    if (!member) Refuse(name);
    // A value may be wrapped in a map under "$content" or stand bare; both read alike.
    const Json* content = member->Find("$content");
    return content ? *content : *member;
}

double ControlMap::Number(const char* name) const {
    // A flag counts as 1 or 0, so a numeric field accepts one too.
    if (const bool* flag = Value(name).As<bool>()) return *flag;
    const std::optional<double> number = Value(name).Number();
    // The negated comparison also refuses NaN, and the bound keeps the later cast to int in range.
    if (!number || !(std::abs(*number) <= std::numeric_limits<int>::max())) Refuse(name);
    return *number;
}

template <class Scalar>
void ControlMap::Write(const char* name, const Scalar& value) {
    written.emplace_back(name, Json::Parse(TarvoSerializier::JSONSerialize(value)));
}

void ControlMap::Member(const char* name, float& field) {
    if (!source) return Write(name, field);
    field = static_cast<float>(Number(name));
}

void ControlMap::Member(const char* name, int& field) {
    if (!source) return Write(name, field);
    // Rounds instead of truncating: 1.6 gives 2.
    field = static_cast<int>(std::nearbyint(Number(name)));
}

void ControlMap::Member(const char* name, bool& field) {
    if (!source) return Write(name, field);
    field = Number(name) != 0;
}

void ControlMap::Member(const char* name, std::string& field) {
    if (!source) return Write(name, field);
    const std::string* text = Value(name).As<std::string>();
    // Json null reads as an empty string, while a number is refused.
    if (!text && !Value(name).IsNull()) Refuse(name);
    field = text ? *text : "";
}

void ControlMap::Optional(const char* name, bool& field) {
    // A member absent from the source leaves the field as it was.
    if (!source || source->Find(name)) Member(name, field);
}

void ControlMap::Optional(const char* name, TexturePtr& field) {
    if (!source) {
        if (field) Write(name, field->Name);
    } else if (source->Find(name)) {
        std::string textureName;
        Member(name, textureName);
        field = BaseControl::FindTexture(textureName);
    }
}

}  // namespace game
