#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Redraws the picture of the camera on its node as pen hatching. Without its shader the picture stays as it is.
class PostEffectDrawingCrosshatch : public engine::Component {
public:
    static constexpr char ShaderName[] = "PostEffect/Drawing_Crosshatch";

    float Width = 2;  ///< Pixels of a pen stroke. Once started, it follows `ChangeWidth`.

    /// The width of all of them.
    static float& ChangeWidth();

    void OnStart() override { ChangeWidth() = Width; }
    void OnFrame() override;
    void OnDisable() override;

private:
    float timeX = 1;
};

}  // namespace game
