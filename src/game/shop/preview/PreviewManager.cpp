/*
 * Shows the selected shop item on a dummy or on a stand, in a room with its own camera. `ShowItem`
 * places the dummy, picks a camera marker, rebuilds `previewLoadout` from the current look, lays
 * the item over it and dresses the dummy from the result. `OnFrame` then eases the camera and the
 * covering background, guided by `needToMove` and `faded`, which `MoveCameraTo` sets. The shop's
 * opening and closing events switch the room on and off.
 */
#include "game/shop/preview/PreviewManager.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItemAbility.h"
#include "game/shop/items/GameItemSkin.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/shop/preview/PreviewRotator.h"
#include "game/shop/screen/ShopElement.h"

using namespace engine;

namespace game {

namespace {

constexpr int OpenCameraOrder = 2;
constexpr int ClosedCameraOrder = -2;
constexpr float ArrivalDistance = 0.01f;  // Metres.
/// The moves below are counted in frames at this rate, so that they take as long when frames come slowly.
constexpr float NominalFrameRate = 60;

/// The share of the way that a move covering `perFrame` of it in each nominal frame covers in this frame.
float ShareOfThisFrame(float perFrame) {
    // What remains of the way shrinks by the same factor in each nominal frame. At 30 frames a
    // second a share of 0.1 therefore becomes 1 - 0.9 * 0.9 = 0.19.
    return 1 - std::pow(1 - std::clamp(perFrame, 0.0f, 1.0f), NominalFrameRate * Time::RealDelta());
}
constexpr float ArrivalAngle = 1;  // Degrees.
constexpr float CoveredAlpha = 0.95f;
constexpr float ClearAlpha = 0.05f;

/// The attachment points that the dummy takes over from the hero.
constexpr SkinSlot CopiedPlaces[] = {SkinSlot::LeftBracelet, SkinSlot::RightBracelet, SkinSlot::LeftHuckle,
                                     SkinSlot::RightHuckle,  SkinSlot::Glass,         SkinSlot::Hat,
                                     SkinSlot::Mask};

// A missing marker is logged and gives an empty reference, which the callers test before they use
// it.
template <class Position>
Ref<Node> FindMarker(const PreviewManager::Markers<Position>& markers, Position position, std::string_view what) {
    if (const Ref<Node>* marker = markers.Find(position)) return *marker;
    Log::Error("The preview room has no {} marker {}", what, static_cast<int>(position));
    return {};
}

}  // namespace

void PrevewAnimationController::SetPreviewAnimation(PreviewAnimType type) {
    if (std::exchange(currenAnimType, type) != type)
        GetNode()->GetInChildren<Animator>()->SetInt("AnimationType", static_cast<int>(type));
}

Ref<PreviewManager> PreviewManager::Instance() { return SceneInstance<PreviewManager>::Get(); }

void PreviewManager::OnCreate() {
    SceneInstance<PreviewManager>::Set(this);
    // Found first, because the two calls below work on it.
    previewHelper = PreviewDummy->GetInChildren<PreviewStuffHelper>();
    CopyHeroRig();
    ResetPreviewLoadout();

    const auto shop = ShopManager::Instance();
    shop->ShopOpeningEvent.Subscribe(this, &PreviewManager::OnShopOpening);
    shop->ShopCloseningEvent.Subscribe(this, &PreviewManager::OnShopClosed);
    background = shop->Links.Background;
    OnShopClosed();
}

void PreviewManager::CopyHeroRig() {
    const Ref<StuffHelper> hero = StuffManager::CurrentHelper();
    if (!hero) return;
    SetDefaultClothes(hero->DefaultClotheses);
    for (const SkinSlot slot : CopiedPlaces) {
        const Ref<Node> from = hero->GetPlaceholder(slot);
        const Ref<Node> to = previewHelper->GetPlaceholder(slot);
        if (!from || !to) continue;
        to->SetLocalPose(from->LocalPosition(), from->LocalRotation());
        to->SetLocalScale(from->LocalScale());
    }
}

void PreviewManager::SetDefaultClothes(std::vector<Ref<GameItemClothes>> clothes) {
    previewHelper->DefaultClotheses = std::move(clothes);
}

void PreviewManager::ResetRotators() { GetNode()->Get<PreviewRotator>()->ResetRotators(); }

void PreviewManager::OnShopOpening() {
    ShopObject->SetActive(true);
    PreviewCamera->Order = OpenCameraOrder;
    ResetRotators();
}

void PreviewManager::OnShopClosed() {
    ShopObject->SetActive(false);
    PreviewCamera->Order = ClosedCameraOrder;
}

void PreviewManager::ResetPreviewLoadout() {
    previewLoadout.Skin = PlayerStoreProfile::CurrentLoadout().Skin;
    for (const Ref<Node>& part : previewHelper->ArmorSkinnedMeshRenderers) part->SetActive(false);
}

void PreviewManager::ShowItem(const ShopItem& cell, bool showCurrentLook) {
    const PreviewVariables& view = cell.GameItem->PreviewVariables;
    if (const Ref<Node> marker = FindMarker(DummyPositionsToTransforms, view.DummyPosition, "dummy")) {
        PreviewDummy->SetParent(marker, Keep::LocalPose);
        PreviewDummy->SetLocalPose(view.PositionOffset, {});
    }
    MoveCameraTo(view.CameraPosition, view.AdditionalCameraDistance);

    // Destroyed before the new item is shown, as `ShowModel` overwrites this reference and the old
    // model would be left standing.
    Destroy(std::exchange(currentPreviewObject, nullptr));
    ResetPreviewLoadout();
    // For the current look the item is left out, and so is its model on the stand.
    if (!showCurrentLook) SetNewItem(cell.GameItem);
    StuffManager::UpdateAllAccesories(previewHelper, &previewLoadout);
    StuffManager::UpdateClothes(previewHelper, &previewLoadout);
    PreviewDummy->GetInChildren<PrevewAnimationController>()->SetPreviewAnimation(view.PreviewAnimation);
}

void PreviewManager::SetNewItem(Ref<GameItem> item) {
    // `Type` chooses the branch and `ItemAs` checks the class; on a mismatch it yields an empty
    // reference, which the preview methods ignore.
    switch (item->Type) {
        case ItemsTypes::Weapon: return PreviewWeapon(item);
        case ItemsTypes::Clothes: return PreviewSkin(ItemAs<GameItemClothes>(item, "preview", "skin"));
        case ItemsTypes::Accessory: return PreviewSkin(ItemAs<GameItemAccessory>(item, "preview", "accessory"));
        case ItemsTypes::Ability: return PreviewAbility(item);
        default: return PreviewOnStand(*item);
    }
}

void PreviewManager::PreviewWeapon(Ref<GameItem> item) {
    const auto weapon = ItemAs<GameItemWeapon>(item, "preview", "weapon");
    if (!weapon) return;
    if (weapon->CustomPreviewWeapon) {
        PreviewSkin(weapon->CustomPreviewWeapon);
    } else {
        ShowModel(*item, previewHelper->PreviewWeaponPlaceholder, {});
    }
}

void PreviewManager::PreviewAbility(Ref<GameItem> item) {
    const auto ability = ItemAs<GameItemAbility>(item, "preview", "ability");
    if (!ability) return;
    for (const auto& skin : ability->RelatedSkins) PreviewSkin(skin);
    // Tested here because an ability need not have a model, and `ShowModel` would log each one
    // without.
    if (item->PreviewVariables.PreviewModel) PreviewOnStand(*item);
}

// Frees every slot of whatever the skin displaces, not just the shared ones. If item 5 is worn in
// Hat and Mask and skin 7 takes only Hat, both are set to 0 and Hat then to 7, so that no half of
// item 5 is left.
void PreviewManager::PreviewSkin(Ref<GameItemSkin> skin) {
    if (!skin) return;
    for (const SkinSlot slot : skin->OccupiedSlots) {
        const auto worn = StuffManager::ItemInSkinSlot(slot).As<GameItemSkin>();
        if (!worn) continue;
        for (const SkinSlot freed : worn->OccupiedSlots) {
            // A slot that already has another id, such as one from an earlier related skin of the
            // same power, is kept.
            if (previewLoadout.IdIn(freed) == worn->ID) previewLoadout.SetIdIn(freed, 0);
        }
    }
    // Done after the clearing, or an item that is already worn would clear its own slots again.
    for (const SkinSlot slot : skin->OccupiedSlots) previewLoadout.SetIdIn(slot, skin->ID);
}

void PreviewManager::PreviewOnStand(const GameItem& item) {
    const PreviewVariables& view = item.PreviewVariables;
    if (const Ref<Node> marker = FindMarker(ItemPositionsToTransforms, view.ItemPosition, "item"))
        ShowModel(item, marker, view.PositionOffset);
}

void PreviewManager::ShowModel(const GameItem& item, Ref<Node> parent, Vec3 offset) {
    if (!item.PreviewVariables.PreviewModel) return Log::Info("{} has no preview model", item.ShopVariables.Name);
    currentPreviewObject = Spawn(item.PreviewVariables.PreviewModel, parent);
    currentPreviewObject->SetLayerOfTree(parent->Layer());
    currentPreviewObject->SetLocalPose(offset, {});
}

void PreviewManager::MoveCameraTo(PreviewCameraPositions position, float extraDistance) {
    const Ref<Node> marker = FindMarker(CamPositionsToTransforms, position, "camera");
    // Asking for the same view again must not restart the fade.
    if (!marker || (marker == cameraTargetTransform && extraDistance == currentAddCameraDistance)) return;
    cameraTargetTransform = marker;
    currentAddCameraDistance = extraDistance;
    needToMove = true;
    faded = false;
}

// The game is paused while the shop is open, so both of these go by real time.
void PreviewManager::OnFrame() {
    // Goes first, so that the fade sees this frame's `needToMove`.
    if (needToMove) StepCamera();
    if (UseFadeOut && background) StepFade();
}

// A unit vector from the subject to the marker, so that extra distance backs the camera away: a
// marker 3 metres off with 2 extra gives 5. Without a subject it is the reverse of the camera's
// own forward, which changes as the camera turns.
Vec3 PreviewManager::BackFrom(Ref<Node> view) const {
    const Ref<Node> subject = view->Find(ViewSubject);
    return subject ? Normalized(view->Position() - subject->Position()) : -PreviewCamera->GetNode()->Forward();
}

void PreviewManager::StepCamera() {
    const Ref<Node> camera = PreviewCamera->GetNode();
    const Vec3 goal = cameraTargetTransform->Position() + BackFrom(cameraTargetTransform) * currentAddCameraDistance;
    const float share = ShareOfThisFrame(Time::Step * CameraLerpMult);
    const bool far = Distance(camera->Position(), goal) > ArrivalDistance;
    const bool askew = Angle(camera->Rotation(), cameraTargetTransform->Rotation()) > ArrivalAngle;
    if (far) camera->SetPosition(Lerp(camera->Position(), goal, share));
    if (askew) camera->SetRotation(Slerp(camera->Rotation(), cameraTargetTransform->Rotation(), share));
    // Both were measured before the step, so the move ends on the first frame that starts within
    // 0.01 metres and 1 degree of the goal. With a share below 1 the easing by itself would never
    // quite arrive.
    needToMove = far || askew;
}

void PreviewManager::StepFade() {
    float& alpha = background->Tint.A;
    // The background rises until `faded` is set, then clears even if the camera is still under
    // way.
    const bool covering = needToMove && !faded;
    alpha = Lerp(alpha, covering ? 1.0f : 0.0f, ShareOfThisFrame(Time::Step * float(FadeOutSpeedMultipler)));
    // Covered at 0.95, because the easing only nears 1: at a share of 0.5 alpha runs 0.5, 0.75,
    // 0.875, 0.9375, 0.96875 and turns on the fifth frame. After that `faded` holds until alpha is
    // below 0.05 and the camera rests, or the same move would be covered twice.
    faded = covering ? alpha >= CoveredAlpha : alpha >= ClearAlpha || needToMove;
}

}  // namespace game
