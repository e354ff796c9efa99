#pragma once

#include "engine/scene/Component.h"

namespace game {

class GameItem;

/// The hero's reserve of one kind of ammunition, shared by all the guns that take it.
class JointAmmoContainer : public engine::Component {
public:
    engine::Ref<GameItem> GameItemAmmo;  ///< Its id keys the stored count.

    virtual int GetAmmoCount() const { return ammoCount; }
    int AmmoCount() const { return GetAmmoCount(); }
    void SetAmmoCount(int value) { ammoCount = value; }

    /// Reads the count from what the shop has stored.
    void UpdateAmmo();
    void SaveAmmo() const;

private:
    int ammoCount = 0;
};

/// A reserve that is the hero's stamina.
class EnergyAmmoContainer : public JointAmmoContainer {
public:
    bool IsPlayer = false;

    int GetAmmoCount() const override;
};

}  // namespace game
