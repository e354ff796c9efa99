#pragma once

#include <vector>

#include "engine/base/OrderedMap.h"
#include "game/shop/equipment/Loadout.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/shop/preview/PreviewVariables.h"

namespace game {

class GameItem;
class GameItemSkin;
class PreviewRotator;
class ShopItem;

/// The dummy's equipment holder.
class PreviewStuffHelper : public StuffHelper {
public:
    engine::Ref<engine::Node> PreviewWeaponPlaceholder;
};

/// Poses the dummy through the animator at or below its node.
class PrevewAnimationController : public engine::Component {
public:
    void SetPreviewAnimation(PreviewAnimType type);

    /// An animator forgets its parameters while it is hidden.
    void OnEnable() override { currenAnimType = PreviewAnimType::None; }

private:
    PreviewAnimType currenAnimType = PreviewAnimType::None;
};

/// Runs the room in which the shop shows the selected item. It dresses its dummy from a loadout of its own, and never
/// changes what the hero wears. Its node also has the `PreviewRotator`, and is not part of `ShopObject`.
class PreviewManager : public engine::Component {
public:
    template <class Position>
    using Markers = engine::OrderedMap<Position, engine::Ref<engine::Node>>;

    engine::Ref<engine::Node> ShopObject;    ///< The room; it shows while the shop is open.
    engine::Ref<engine::Node> PreviewDummy;  ///< Has the `PreviewStuffHelper` and the animation controller.
    engine::Ref<engine::Camera> PreviewCamera;
    float CameraLerpMult = 10;  ///< In each frame at 60 a second the camera covers this many fiftieths of its way.
    bool UseFadeOut = true;
    int FadeOutSpeedMultipler = 10;  ///< Likewise.
    /// A view that shows its subject away from the middle of the screen has a child of this name at the subject, and
    /// backs off from it along the line of sight to it, so that the subject stays where the view puts it on the screen.
    /// Backing off straight, as a view without one does, would draw it toward the middle.
    static constexpr std::string_view ViewSubject = "Subject";
    Markers<PreviewCameraPositions> CamPositionsToTransforms;
    Markers<PreviewDummyPositions> DummyPositionsToTransforms;
    Markers<PreviewItemPositions> ItemPositionsToTransforms;

    /// Empty until the room has been loaded.
    static engine::Ref<PreviewManager> Instance();

    /// With `showCurrentLook` the dummy is left as the hero is now, without the item.
    void ShowItem(const ShopItem& cell, bool showCurrentLook);
    void SetDefaultClothes(std::vector<engine::Ref<GameItemClothes>> clothes);
    void ResetRotators();
    void OnShopOpening();
    void OnShopClosed();

    void OnCreate() override;
    void OnFrame() override;

private:
    void CopyHeroRig();
    void ResetPreviewLoadout();
    void SetNewItem(engine::Ref<GameItem> item);
    void PreviewWeapon(engine::Ref<GameItem> item);
    void PreviewAbility(engine::Ref<GameItem> item);
    void PreviewSkin(engine::Ref<GameItemSkin> skin);
    void PreviewOnStand(const GameItem& item);
    void ShowModel(const GameItem& item, engine::Ref<engine::Node> parent, engine::Vec3 offset);
    void MoveCameraTo(PreviewCameraPositions position, float extraDistance);
    /// The way the camera backs off from a view for an item that asks for more distance.
    engine::Vec3 BackFrom(engine::Ref<engine::Node> view) const;
    void StepCamera();
    void StepFade();

    engine::Ref<PreviewStuffHelper> previewHelper;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::Node> currentPreviewObject;
    engine::Ref<engine::Node> cameraTargetTransform;
    Loadout previewLoadout;
    float currentAddCameraDistance = 0;
    bool needToMove = false;
    bool faded = false;  ///< This move of the camera has had its fade.
};

}  // namespace game
