#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

class HitEntity;

/// Lists the keys of the active camera mode, and offers its parameter window. The H key folds it.
class HelpScreen : public engine::Component {
public:
    engine::Ref<HitEntity> Hero;  ///< Optional.
    bool ShowHelp = true;

    std::string HelpText() const;

    void OnFrame() override;
    void OnOverlay() override;

private:
    bool liveConfiguration = false;
};

/// Marks a point on the ground with the mesh on its node, which shrinks as a projector's spot would.
class RTSProjector : public engine::Component {
public:
    float FovMin = 12;  ///< Degrees of the beam at the end and at the start.
    float FovMax = 30;
    float AnimTimeout = 0.3f;  ///< Seconds.
    float Height = 5;          ///< Metres from which it is cast.

    void Project(engine::Vec3 point, engine::Color color);

    void OnFrame() override;

private:
    float timeLeft = 0;
};

/// Counts the enemies that were killed, under a picture that fills the screen.
class ZombieHUD : public engine::Component {
public:
    engine::TexturePtr Picture;
    int ZombieKills = 0;
    int WormKills = 0;

    static engine::Ref<ZombieHUD> Instance();

    void OnOverlay() override;
};

/// Shows an entity's health as one picture stretched over another.
class HealthBar : public engine::Component {
public:
    engine::Ref<HitEntity> Entity;
    engine::TexturePtr Empty;
    engine::TexturePtr Full;
    float PosX = 0;  ///< Shares of the screen, from its top left.
    float PosY = 0;

    void OnOverlay() override;
};

}  // namespace game
