#pragma once

#include "content/people/People.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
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
