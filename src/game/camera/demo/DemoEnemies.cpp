/*
 * Runs the demo enemies from spawning to the removal of their corpses. While an enemy lives, each
 * frame passes the Action chosen by Hunt to Animate, which Zombie turns into animator parameters
 * and CaveWorm into clips. Death stops the hunt, raises a counter on the HUD and starts a
 * repeating timer that clears the corpse away once there are too many. ZombieSpawner places new
 * enemies on a direct call or on a message by name.
 */
#include "game/camera/demo/DemoEnemies.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "game/camera/demo/DemoDisplays.h"
#include "game/npc/EntityManager.h"

using namespace engine;

namespace game {
namespace {

constexpr float BlowDamage = 10;
constexpr float TurnSpeed = 360;  ///< Degrees per second.
constexpr float CorpseTime = 5;   ///< Seconds, like the next.
constexpr float AnimationFade = 0.15f;
constexpr int MostCorpses = 10;
constexpr int HellSize = 10;
constexpr float InjuredChance = 0.5f;

}  // namespace

void EnemyAI::OnHit(DamageType damageType, Ref<HitEntity> owner, float damage, Vec3 hitPos, Vec3 hitVector,
                    float defenceReduction) {
    // A hit from beyond sight range also starts the chase.
    Aggressive = true;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void EnemyAI::OnDie() {
    // A corpse that dies again would be counted twice and get a second timer.
    if (Dead) return;
    HitEntity::OnDie();
    // The corpse should not block the way or catch shots.
    if (MainCollider) MainCollider->SetEnabled(false);
    Animate(Action::Die);
    CountKill();
    // Repeats because a corpse that may stay now can be one too many later.
    CallEvery(CorpseTime, CorpseTime, [this] { RemoveIfCrowded(); });
}

void EnemyAI::RemoveIfCrowded() {
    const auto corpses =
        std::ranges::count_if(Scenes::FindAll<EnemyAI>(), [](const auto& other) { return other->Dead; });
    // The count includes this enemy. With 11 dead, the first whose timer fires goes, and the
    // remaining 10 may stay.
    if (corpses > MostCorpses) DestroyNow(GetNode());
}

void EnemyAI::OnFrame() {
    // Hunting on after death would overwrite the death animation.
    if (!Dead) Animate(Hunt());
}

EnemyAI::Action EnemyAI::Hunt() {
    // Runs down out of reach as well, so an enemy that arrives after a long walk strikes at once.
    attackTimer -= Time::Delta();
    const Ref<HitEntity> player = EntityManager::Instance()->Player();
    if (!player || player->Dead) return Action::Idle;

    Node& body = *GetNode();
    const auto face = [&](Vec3 way) {
        body.SetRotation(RotateTowards(body.Rotation(), LookRotation(Flat(way)), TurnSpeed * Time::Delta()));
    };
    const Vec3 toPlayer = player->GetNode()->Position() - body.Position();
    // Latches: once the player was seen, the chase goes on beyond SightDistance.
    Aggressive |= Length(toPlayer) <= SightDistance;
    if (Length(toPlayer) <= AttackDistance) {
        face(toPlayer);
        if (attackTimer <= 0) {
            attackTimer = AttackTimeout;
            player->OnHit(DamageType::Bullet, this, BlowDamage, player->AimPoint(), Normalized(toPlayer));
        }
        // Also returned between blows, so the attack animation holds while the timer runs.
        return Action::Attack;
    }
    const Ref<NavAgent> agent = body.Get<NavAgent>();
    // The agent is asked for a path only when aggressive; if it refuses the destination, the enemy
    // waits.
    if (!Aggressive || !agent->SetDestination(player->GetNode()->Position())) return Action::Idle;
    const Vec3 velocity = Flat(agent->DesiredVelocity());
    // A zero vector has no direction to face.
    if (velocity == Vec3(0)) return Action::Idle;
    face(velocity);
    body.Move(velocity * Time::Delta());
    return Action::Move;
}

void Zombie::OnStart() {
    EnemyAI::OnStart();
    GetNode()->Get<Animator>()->SetBool("Injured", Random().Chance(InjuredChance));
}

void Zombie::Animate(Action action) {
    Animator& animator = *GetNode()->Get<Animator>();
    // The fade time eases the value towards its goal, which blends between standing and walking.
    animator.SetFloat("Speed", action == Action::Move ? GetNode()->Get<NavAgent>()->Speed : 0, AnimationFade,
                      Time::Delta());
    animator.SetBool("Die", action == Action::Die);
}

void Zombie::CountKill() {
    // A scene without the HUD simply does not count.
    if (const Ref<ZombieHUD> hud = ZombieHUD::Instance()) ++hud->ZombieKills;
}

void CaveWorm::Animate(Action action) {
    // Stores the new action and compares the old one. Without this, the clip would restart each
    // frame and never get past its beginning.
    if (std::exchange(playing, action) == action) return;
    // The order has to match the numeric values of Action, which index it.
    const std::array<std::string_view, 4> clips{IdleClip, MoveClip, AttackClip, DeathClip};
    GetNode()->Get<Animator>()->Play(clips[static_cast<std::size_t>(action)], AnimationFade);
}

void CaveWorm::CountKill() {
    if (const Ref<ZombieHUD> hud = ZombieHUD::Instance()) ++hud->WormKills;
}

Ref<EnemyAI> ZombieSpawner::SpawnFrom(Ref<Node> original) const {
    // A random spot in a disc of radius Scatter, laid flat in the spawner's own space: the disc's
    // y becomes z.
    const Vec2 offset = Random().InUnitDisc() * Scatter;
    return Spawn(original, GetNode()->PointToWorld({offset.x, 0, offset.y}), GetNode()->Rotation())->Get<EnemyAI>();
}

void ZombieSpawner::SpawnHell() const {
    for (int i = 0; i < HellSize; ++i) {
        SpawnZombie();
        SpawnWorm();
    }
}

void ZombieSpawner::SpawnHellOnce() {
    // The flag is set before spawning and stays set, so later calls do nothing; SpawnHell itself
    // can still be repeated.
    if (!std::exchange(hellSpawned, true)) SpawnHell();
}

// Other names are ignored.
void ZombieSpawner::OnMessage(std::string_view name) {
    if (name == "SpawnZombie") SpawnZombie();
    if (name == "SpawnWorm") SpawnWorm();
    if (name == "SpawnHell") SpawnHell();
    if (name == "SpawnHellOnce") SpawnHellOnce();
}

}  // namespace game
