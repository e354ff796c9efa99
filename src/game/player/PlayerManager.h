#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace game {

class AnimationController;
class CameraMode;
class HitEntity;
class Player;
class PlayerSetuperHelper;
class StuffHelper;
class WeaponController;

/// The directory of the hero in play. It sets up the hero placed in the scene, and swaps it for other models and back.
class PlayerManager : public engine::Component {
public:
    engine::LayerMask PlayerSignlineMask;  ///< What blocks the hero's line of sight.
    float PlayerSignlineRadius = 50;       ///< Metres.

    // The current hero
    engine::Ref<game::Player> Player;
    engine::Ref<game::WeaponController> WeaponController;
    engine::Ref<game::AnimationController> AnimationController;
    engine::Ref<StuffHelper> CurrentStuffHelper;

    // The hero placed in the scene
    engine::Ref<game::Player> DefaulPlayer;
    engine::Ref<game::WeaponController> DefaultWeaponController;
    engine::Ref<game::AnimationController> DefaulAnimationController;
    engine::Ref<StuffHelper> DefaultStuffHelper;
    engine::Ref<StuffHelper> DefaultRagdollStuffHelper;

    /// Empty in a scene without a hero.
    static engine::Ref<PlayerManager> Instance();
    /// The hero in play. It throws in a scene without one.
    static game::Player& Hero();

    /// The current hero's own ragdoll, inactive while it is not in use.
    engine::Ref<engine::Node> PlayerRagdoll();
    /// What enemies attack: the seat proxy of a driving hero, the status of a lying one, or else the hero.
    engine::Ref<HitEntity> PlayerAsTarget() const;
    bool IsGettingInOrOut() const;
    engine::Ref<PlayerSetuperHelper> GetDefaultHelper();

    /// Whether nothing stands between the hero and the node.
    bool OnPlayerSignline(engine::Ref<engine::Node> target) const;
    /// Whether the way toward the entity is free for this distance, which may end short of it or beyond it.
    bool OnPlayerSignline(engine::Ref<HitEntity> target, float maxDistance) const;
    bool OnPlayerSignline(engine::Ref<HitEntity> target) const;

    void SwitchPlayer(engine::Ref<engine::Node> heroTemplate);
    void ResetPlayer();

    /// After the services that a hero's set-up calls on.
    int CallOrder() const override { return 10; }
    void OnCreate() override;

private:
    void SetDefualtPlayer();
    /// Gives its node, which can be read until the end of the frame.
    engine::Ref<engine::Node> RetireCurrentHero();
    void PutInPlay(engine::Ref<PlayerSetuperHelper> hero, engine::Ref<engine::Node> ragdoll,
                   engine::Ref<CameraMode> cameraMode);

    engine::Ref<PlayerSetuperHelper> defaultHelper;
    engine::Ref<CameraMode> defaulCameraMode;
    engine::Ref<engine::Node> defaultRagdollInstance;
    engine::Ref<engine::Node> playerRagdollInstance;
};

}  // namespace game
