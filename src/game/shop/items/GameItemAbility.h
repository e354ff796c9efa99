#pragma once

#include "game/shop/items/GameItem.h"

namespace game {

class GameItemSkin;
class GameItemWeapon;

/// A superpower. It is enabled for as long as it holds a slot.
class GameItemAbility : public GameItem {
public:
    std::vector<engine::Ref<GameItemSkin>> RelatedSkins;  ///< Worn together with the power.
    bool IsActive = false;                                ///< It takes an active slot, not a passive one.
    engine::Ref<engine::Component> Talent;                ///< The component that a plain power switches.

    void Enable() { Switch(true); }
    void Disable() { Switch(false); }
    bool SameParametrWithOther(const ItemParameters&) const override { return true; }

protected:
    /// Gives the power to the current hero, or takes it away.
    virtual void Switch(bool on);
};

class GameItemElectroCharging : public GameItemAbility {
public:
    engine::Ref<engine::Node> ElectroChargingButton;
    engine::Ref<engine::Component> ElectroChargingScript;

protected:
    void Switch(bool on) override;
};

/// Flight itself, or one of two protections in flight.
class GameItemFly : public GameItemAbility {
public:
    engine::Ref<engine::Node> FlyButton;
    bool ExplosionInvulnerInFly = false;
    bool CollisionInvulnerInFly = false;

protected:
    void Switch(bool on) override;
};

class GameItemPowerFists : public GameItemAbility {
protected:
    void Switch(bool on) override;
};

class GameItemReplaceFist : public GameItemAbility {
public:
    engine::Ref<GameItemWeapon> NewFist;
    engine::Ref<GameItemWeapon> SimpleFist;

protected:
    void Switch(bool on) override;
};

/// The rope itself, or its use in flight.
class GameItemRope : public GameItemAbility {
public:
    engine::Ref<engine::Node> ShotRopeButton;
    bool UseInFly = false;

protected:
    void Switch(bool on) override;
};

class GameItemSuperBoots : public GameItemAbility {
protected:
    void Switch(bool on) override;
};

class GameItemSuperKick : public GameItemAbility {
public:
    engine::Ref<engine::Node> KickButton;

protected:
    void Switch(bool on) override;
};

/// The landing itself, or its explosion.
class GameItemSuperLanding : public GameItemAbility {
public:
    bool SuperLandingExplosion = false;

protected:
    void Switch(bool on) override;
};

class GameItemSuperSprint : public GameItemAbility {
public:
    engine::SpritePtr NewSprintIcon;

protected:
    void Switch(bool on) override;

private:
    engine::SpritePtr oldSprintIcon;
};

class GameItemWallClimb : public GameItemAbility {
protected:
    void Switch(bool on) override;
};

}  // namespace game
