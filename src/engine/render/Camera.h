#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace engine {

/// Draws the world along its node's forward axis. Screen points are pixels from the bottom left.
class Camera final : public Component {
public:
    enum class Backdrop { Sky, Solid, None };

    bool IsMain = false;
    float FieldOfView = 60;  ///< Degrees, vertically.
    float NearClip = 0.3f;   ///< Metres.
    float FarClip = 1000;
    bool Orthographic = false;
    float OrthographicSize = 5;  ///< Half the view's height in metres.
    LayerMask Layers = LayerMask::All();
    int Order = 0;  ///< Higher draws later. The interface goes over all cameras.
    Backdrop Clears = Backdrop::Sky;
    Color Background = colors::Black;
    bool Fogged = true;
    Rect2 Viewport{{0, 0}, {1, 1}};  ///< Its share of the screen.
    /// A texture without pixels to draw into, in place of the screen.
    TexturePtr Target;
    /// A full-screen pass over its picture: the registered screen shader with the material's name, fed its values.
    MaterialPtr ScreenEffect;

    /// The first live camera with `IsMain`.
    static Ref<Camera> Main();

    Vec2 PixelSize() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Frustum ViewFrustum() const;
    /// It starts on the near plane.
    Ray ScreenPointToRay(Vec2 point) const;
    /// z is the distance ahead of the camera, negative behind it.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    /// Like `WorldToScreen`, with x and y in 0..1 inside the view.
    Vec3 WorldToViewport(Vec3 point) const;

    int CallOrder() const override { return Groundwork; }
    void OnEnable() override;
    void OnDisable() override;
};

/// A sun shines along its node's forward axis; a camera takes the first that is on one of its layers.
class Light final : public Component {
public:
    enum class Kind { Sun, Point };

    Kind Type = Kind::Point;
    Color Tint = colors::White;
    float Intensity = 1;
    float Range = 10;  ///< Metres, for a point light.

    int CallOrder() const override { return Groundwork; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
