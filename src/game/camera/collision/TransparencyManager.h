#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"

namespace game {

/// Fades see-through things while they stand between the camera and its target. A thing that shares its material with
/// others, such as a street lamp or a tree, fades alone: it draws with a copy of the material until it is back.
class TransparencyManager : public engine::Component {
public:
    float TransparencyMax = 0.5f;      ///< The alpha that they fade to.
    float TransparencyFadeOut = 0.2f;  ///< Seconds of smoothing on the way back.
    float TransparencyFadeIn = 0.1f;

    /// Found or made under the camera root when there is none.
    static engine::Ref<TransparencyManager> Instance();

    /// Reports that it is in the way now.
    void UpdateObject(engine::Ref<engine::Node> object);
    /// Without a mesh and a material it reads as 1 and cannot be changed.
    static float GetAlpha(engine::Ref<engine::Node> object);
    static void SetAlpha(engine::Ref<engine::Node> object, float alpha);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    struct TransObject {
        float originalAlpha = 1;
        float fadeoutTimer = 0;      ///< Seconds since the last report.
        engine::MaterialPtr shared;  ///< What it drew with before, to be given back.
    };

    static void GiveBack(engine::Ref<engine::MeshRenderer> renderer, const TransObject& fade);

    engine::OrderedMap<engine::Ref<engine::MeshRenderer>, TransObject> objects;
    float fadeVelocity = 0;
};

}  // namespace game
