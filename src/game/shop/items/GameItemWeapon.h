#pragma once

#include "game/shop/items/GameItem.h"

namespace game {

class GameItemAccessory;
class Weapon;
enum class AmmoTypes;

class GameItemWeapon : public GameItem {
public:
    static constexpr float DamageLimit = 300;

    engine::Ref<game::Weapon> Weapon;                    ///< A template.
    engine::Ref<GameItemAccessory> CustomPreviewWeapon;  ///< Previewed in place of the weapon.

    /// The catalogue's best, which the shop's bars are scaled to.
    static float MaxDamage();
    static float MinAttackDelay();

    void Init() override;
    /// A gun that is new to the player comes with a stack of its rounds, or one magazine would be all it had.
    void OnBuy() override;
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;
};

/// A stack of ammunition.
class GameItemAmmo : public GameItem {
public:
    AmmoTypes AmmoType{};

    /// What the player reads for a kind of ammunition: the name that the catalogue sells it by, or its code name
    /// where the catalogue has none.
    static std::string NameOf(AmmoTypes type);

    void Init() override;
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;
};

}  // namespace game
