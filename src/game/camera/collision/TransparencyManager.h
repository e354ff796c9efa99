#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"

namespace game {

/// Fades see-through things while they stand between the camera and its target, or loom near it in the view. A thing
/// fades as a whole, with every model on its node and below it, and every part of each. Things that share a material
/// with others, such as street lamps or trees, fade alone: they draw with copies until they are back.
class TransparencyManager : public engine::Component {
public:
    float TransparencyMax = 0.5f;      ///< The alpha that they fade to.
    float TransparencyFadeOut = 0.2f;  ///< Seconds of smoothing on the way back.
    float TransparencyFadeIn = 0.1f;

    /// Found or made under the camera root when there is none.
    static engine::Ref<TransparencyManager> Instance();

    /// Reports that it is in the way now.
    void UpdateObject(engine::Ref<engine::Node> object);
    /// Reports that it should fade further than usual now, down to `alpha`; the usual fade holds once such reports
    /// stop.
    void UpdateObject(engine::Ref<engine::Node> object, float alpha);
    /// That of its first model's first material. Without a model it reads as 1 and cannot be changed.
    static float GetAlpha(engine::Ref<engine::Node> object);
    static void SetAlpha(engine::Ref<engine::Node> object, float alpha);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    /// One model, with the materials that it drew with before, to be given back.
    struct Look {
        engine::Ref<engine::MeshRenderer> Renderer;
        std::vector<engine::MaterialPtr> Shared;
    };
    struct TransObject {
        float originalAlpha = 1;
        float alpha = 1;
        float fadeVelocity = 0;  ///< Each its own, as some fade in while others fade back.
        float fadeoutTimer = 0;  ///< Seconds since the last report.
        float deepAlpha = 1;     ///< The alpha of the last report of a deeper fade,
        float deepTimer = 1;     ///< and the seconds since it.
        std::vector<Look> looks;
    };

    /// Each material keeps its own share of the thing's alpha.
    static void Apply(const TransObject& fade);
    static void GiveBack(const TransObject& fade);

    engine::OrderedMap<engine::Ref<engine::Node>, TransObject> objects;
};

}  // namespace game
