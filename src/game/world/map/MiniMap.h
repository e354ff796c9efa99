#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace game {

/// The extent of the map, centred on its node. The node stands unturned and unscaled; icons become its children.
class WorldSpaceForMiniMap : public engine::Component {
public:
    engine::Vec2 Size{1000, 1000};  ///< Metres along x and z.
    engine::Color GizmoColor{1, 1, 1, 0.75f};

    /// Outlines the extent for one frame.
    void DrawGizmos() const;
};

/// The map: a camera below this node that looks down on a picture of the city. Small, it follows its target; full, the
/// player pans and zooms it.
class MiniMap : public engine::Component {
public:
    engine::Ref<engine::Node> Target;  ///< The hero, or his vehicle.
    engine::Ref<engine::Node> GameCamera;
    engine::Ref<engine::Camera> MiniMapCamera;
    engine::Ref<WorldSpaceForMiniMap> WorldSpace;
    engine::Ref<engine::ui::Image> PlayerIcon;
    engine::Ref<engine::ui::Image> VisibleAreaImage;
    engine::Ref<engine::Node> UserMark;
    engine::Ref<engine::Node> PlayerMark;
    engine::TexturePtr MapTexture;        ///< North is up.
    float MiniMapOrthographicSize = 120;  ///< Metres from the centre of the view to its top.
    float FullMapOrthographicSize = 550;
    float MinOrthographicSize = 250;  ///< The full map's closest zoom.
    float ScrollSpeed = 2;
    float ZoomSpeed = 10;
    engine::Color tintColor{1, 1, 1, 0.9f};
    engine::Color emessiveColor{0, 0, 0, 0.9f};

    bool IsFullScreen = false;

    /// Throws when the scene has none.
    static engine::Ref<MiniMap> Instance();

    void ChangeMapSize(bool fullScreen);
    void SetTarget(engine::Ref<engine::Node> newTarget) { Target = newTarget; }
    /// Back to the hero.
    void ResetTarget();
    /// Puts a new picture on the map.
    void SetMapTexture(engine::TexturePtr texture);

    // Both take metres from the centre of the view.
    void LocateUserMark(engine::Vec3 offset);
    void MarkOnClick(engine::Vec3 offset);

    /// Before the marks.
    int CallOrder() const override { return -10; }
    void OnCreate() override;
    void OnFrame() override;
    void OnAfterAnimation() override;

private:
    /// On the full map, moves icons that would cover each other apart until they touch. A place where the hero is keeps
    /// its mark where it is, and his arrow stands just above it; the user's mark stays put too.
    void SpreadMarks() const;
    void KeepWithinView(engine::Ref<engine::Node> icon, float radius) const;
    void CreateMapPlane();
    void FollowTarget();
    void PanAndZoom();
    engine::Ray RayAt(engine::Vec3 offset) const;

    engine::MaterialPtr planeMaterial;
};

}  // namespace game
