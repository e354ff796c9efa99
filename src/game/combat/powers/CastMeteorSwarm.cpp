/*
 * Runs the cast as a timed routine. `Cast` takes super flight away, makes the hero invulnerable,
 * changes the camera and places a pooled swarm at this node, then waits out the animation.
 * `ReleaseHero` undoes the invulnerability, the animator flag, the flight setting and the camera
 * mode.
 */
#include "game/combat/powers/CastMeteorSwarm.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraModeType.h"
#include "game/combat/powers/MeteorSwarmScript.h"
#include "game/core/PoolManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"

using namespace engine;

namespace game {

void CastMeteorSwarm::StartMeteorSwarm() {
    if (BeginCast(EnergyPrice)) StartRoutine(Cast());
}

Routine CastMeteorSwarm::Cast() {
    locomotion = PlayerManager::Instance()->AnimationController;
    if (const Ref<Node> flyControl = locomotion->FlyInputs.front()) flyControl->SetActive(false);
    // Reads the old setting and switches it off in one step, so `ReleaseHero` can put back
    // whichever value it had.
    useSuperFly = std::exchange(locomotion->UseSuperFly, false);
    casterAnimator->SetBool("MeteorSwarm", true);
    InvulForHero(true);
    CameraManager::Instance()->SetMode(CameraModeType::ThirdPersonBig, false);
    // The swarm hands its owner to each blast, which then spares the caster.
    PoolManager::Instance()->GetFromPool(MeteorSwarmPrefab, GetNode()->Position(), Quat())->Owner = caster;
    co_await Seconds(AnimationTime);

    EndCast();
    Pay(EnergyPrice);
}

void CastMeteorSwarm::ReleaseHero() {
    InvulForHero(false);
    if (casterAnimator) casterAnimator->SetBool("MeteorSwarm", false);
    if (locomotion) locomotion->UseSuperFly = useSuperFly;

    // A hero who died while casting has a camera of his own by now.
    const auto camera = SceneInstance<CameraManager>::Get();
    if (camera && camera->IsLive() && camera->GetCurrentCameraMode()->GetType() == CameraModeType::ThirdPersonBig)
        camera->SetMode(CameraModeType::ThirdPerson, false);
}

}  // namespace game
