#include "game/world/quests/DirectionArrow.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/world/GameEventManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float AmpValue = 0.3f;  // Metres of bobbing.

}  // namespace

void DirectionArrow::OnStep() {
    const Ref<Node> arrow = GetNode();
    const Ref<Node> target = GameEventManager::Instance()->MarkedTarget();
    if (!target) return arrow->SetActive(false);

    const auto interactions = PlayerInteractionsManager::Instance();
    const Vec3 offset = Shift + aimOffset + arrow->Forward() * std::cos(animValue) * AmpValue;
    if (interactions->IsDrivingAVehicle()) {
        const auto vehicle = interactions->LastDrivableVehicle;
        const Ref<Node> body = vehicle->GetNode();
        arrow->SetPosition(body->Position() + body->DirectionToWorld(vehicle->VehicleSpecificPrefab->ArrowPosOffset) +
                           offset);
    } else if (const Ref<Node> hips = interactions->Player()->GetRagdollHips()) {
        arrow->SetPosition(Lerp(arrow->Position(), hips->Position() + offset, Time::Delta()));
    } else {
        arrow->SetPosition(interactions->Player()->GetNode()->Position() + offset);
    }
    arrow->LookAt(target->Position());
    // A fallen hero has nowhere to go until the next life, and the card would only stand over the death screen.
    const float metres = interactions->Player()->IsDead() ? 0 : Distance(arrow->Position(), target->Position());
    if (Cue) Cue->Aim(target->Position(), metres);

    animValue += AnimSpeed;
    if (animValue > Pi) animValue = -Pi;
}

void DirectionArrow::OnAfterAnimation() {
    // It moves in physics steps, so it has to be smoothed like the body that it hovers over.
    const auto interactions = PlayerInteractionsManager::Instance();
    const Ref<Node> carrier = interactions->IsDrivingAVehicle() ? interactions->LastDrivableVehicle->GetNode()
                                                                : interactions->Player()->GetNode();
    GetNode()->SetDrawOffset(carrier->DrawOffset());
    const auto camera = Camera::Main();
    const auto model = GetNode()->GetInChildren<MeshRenderer>();
    // Hidden as well while the hero is down, as it would hover over the death screen's title.
    if (camera && model)
        model->SetEnabled(!interactions->Player()->IsDead() &&
                          Distance(camera->GetNode()->Position(), GetNode()->Position()) >= NearCamera);
}

}  // namespace game
