#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/player/DamageType.h"

namespace game {

class LoadSceneController;
class MenuPanelManager;

/// Runs the hero's death screen and the restart after it. It also holds the respawn points and the special ragdolls.
class PlayerDieManager : public engine::Component {
public:
    struct UILinks {
        engine::Ref<MenuPanelManager> MenuManager;
        engine::Ref<engine::Animator> DeadPanel;
        engine::Ref<engine::ui::Image> BlackScreen;  ///< Dims the game behind the message.
        engine::Ref<engine::ui::Text> DeadMessageText;
        engine::Ref<engine::ui::Image> BlackScreen2;  ///< Covers everything before the restart.
    };

    struct RagdolChanger {
        DamageType LastHitDamageType = DamageType::Instant;
        engine::Ref<engine::Node> ChangedRagdoll;  ///< A template.
    };

    engine::Ref<game::LoadSceneController> LoadSceneController;
    UILinks Links;
    float BlackScreenLevel = 0.7f;  ///< The alpha that the first black screen reaches.
    float FadeSpeed = 0.1f;         ///< Alpha per frame.
    std::string DeadMessage;
    float TextTypingDelay = 0.2f;  ///< Seconds per character.
    float WaitingTime = 1;         ///< Seconds after the message.
    bool LostWeaponAfterDead = true;
    std::vector<engine::Ref<engine::Node>> RessurectPoints;
    std::vector<RagdolChanger> RagdolChangers;

    bool dieInCar = false;  ///< The coming death happened at the wheel.

    /// Both with the game time.
    engine::Event<float> PlayerDiedEvent;
    engine::Event<float> PlayerResurrectEvent;

    static engine::Ref<PlayerDieManager> Instance();

    /// Starts the death screen, unless it is running or the scene has none.
    void OnPlayerDie();
    /// From the death until the scene is loaded again.
    bool DeathScreenRunning() const { return deadEventTriggered; }
    /// Brings the hero back at the nearest respawn point.
    void RessurectPlayer();
    /// The template of the ragdoll that such damage leaves, if it has its own.
    engine::Ref<engine::Node> GetSpecificRagdoll(DamageType type) const;
    void ResetPanel();

    void OnCreate() override;

private:
    void ReportDeath();
    engine::Routine DeathRoutine();

    bool deadEventTriggered = false;
};

}  // namespace game
