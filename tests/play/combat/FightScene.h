#pragma once

#include <optional>

#include "content/items/Catalogue.h"
#include "content/people/People.h"
#include "engine/math/Random.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemWeapon.h"
#include "play/MenuTest.h"

/// The city, with people placed by the test.
class FightScene : public MenuTest {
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

    /// Loads the arena with the game's draws begun afresh from the seed once the last scene is gone, before the new
    /// one deals its flight, its first circle and what lies about; so the same seed deals the same match, whatever ran
    /// before it, and the last frame of the old scene takes none of the draws.
    void StartArena(std::uint64_t seed) {
        if (!reseeding) {
            engine::Scenes::Unloaded().Subscribe([this](const std::string&) {
                if (const auto next = std::exchange(nextSeed, std::nullopt))
                    engine::Random() = engine::RandomStream(*next);
            });
            reseeding = true;
        }
        nextSeed = seed;
        StartCity(content::PlayScene::Variant::Arena);
    }

    /// Holds a key until the condition is met, and tells whether it was.
    bool HoldUntil(engine::Key key, const std::function<bool()>& condition, Duration limit) {
        HoldKey(key);
        const bool met = RunUntil(condition, limit);
        ReleaseKey(key);
        RunFrames(2);
        return met;
    }

private:
    std::optional<std::uint64_t> nextSeed;
    bool reseeding = false;
};
