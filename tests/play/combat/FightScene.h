#pragma once

#include "content/items/Catalogue.h"
#include "content/people/People.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemWeapon.h"
#include "play/CityTest.h"

/// The city, with people placed by the test.
class FightScene : public CityTest {
public:
    /// The faction's person of that index, standing there and facing the hero.
    static engine::Ref<game::HumanoidStatusNPC> Stage(game::Faction faction, int index, engine::Vec3 position) {
        const auto facing = engine::LookRotation(engine::Flat(HeroPosition() - position));
        const auto prefab = content::NpcTemplate(content::PeopleOf(faction)[index]);
        return game::PoolManager::Instance()->GetFromPool(prefab, position, facing)->Get<game::HumanoidStatusNPC>();
    }

    /// The hero's weapon slot that takes any kind.
    static constexpr int UniversalSlot = 5;

    /// Gives the hero the weapon in the slot for any kind, draws it and loads a gun with plenty.
    void Arm(game::WeaponNameList weapon) {
        const auto item = game::ItemsManager::Find(content::items::WeaponId(weapon)).As<game::GameItemWeapon>();
        game::ShopManager::Instance()->Give(item);
        Hero().WeaponController()->EquipWeapon(item, UniversalSlot);
        DrawWeapon(weapon);
        if (const auto gun = Gun()) gun->ChangeAmmo(100);
        RunFor(std::chrono::milliseconds(500));
    }

    static engine::Ref<game::RangedWeapon> Gun() {
        return Hero().WeaponController()->CurrentWeapon().As<game::RangedWeapon>();
    }

    static float Lost(const game::HitEntity& entity) { return entity.Health.Max - entity.Health.Current; }

    /// Holds a key until the condition is met, and tells whether it was.
    bool HoldUntil(engine::Key key, const std::function<bool()>& condition, Duration limit) {
        HoldKey(key);
        const bool met = RunUntil(condition, limit);
        ReleaseKey(key);
        RunFrames(2);
        return met;
    }
};
