/*
 * Assembles the nodes that launchers fire, each with a body, a collider, a mesh, a blast and a
 * trail. ProjectileTemplate hands the root of a named template to BuildProjectile, which chooses
 * component, mesh, blast and gravity by kind and lets AddProjectile put them together. Smoke,
 * burning ground and homing are then set on the component that AddProjectile returns, so they have
 * to follow that call.
 */
#include "content/weapons/Projectiles.h"

#include "content/effects/Effects.h"
#include "content/effects/Particles.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/weapons/WeaponModels.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/combat/Explosion.h"
#include "game/combat/effects/AreaVFX.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/core/Layers.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr float SmokeLifetime = 2;

Ref<Node> BurningGround() {
    return Template("BurningGround", [](Ref<Node> root) {
        root->SetLayer(layers::CollisionSensor);
        const auto sphere = root->Add<SphereCollider>(1.0f);
        sphere->SetTrigger(true);

        // The root is turned any way by the impact, so the flames spread in a ball and rise by their own lightness.
        const auto flames = AddJet(root,
                                   {.Colors = FireColors(),
                                    .Size = {0.4f, 0.2f},
                                    .Lifetime = 0.9f,
                                    .Speed = 0.1f,
                                    .Gravity = -0.5f,
                                    .Spread = 0.85f},
                                   150);
        const auto visuals = root->Add<AreaVFX>();
        visuals->ParticleObjects = {flames->GetNode()};
        visuals->SampleCollider = sphere;

        // At 2 per second, growing to the cap of 4 takes at most two of the six seconds.
        const auto fire = root->Add<DamageOverTimeArea>();
        fire->AffectedLayers = {layers::Character, layers::SmallDynamic, layers::BigDynamic};
        fire->VisualEffects = visuals;
        fire->EffectDuration = 6;
        fire->MaxRadius = 4;
        fire->GrowPerSecond = 2;
        fire->DamageType = DamageType::Explosion;
    });
}

// Kind must offer the explosion fields and Trail written below. The falls flag sets gravity and
// also picks the trail, pale white for lobbed rounds and flame for the rest.
template <class Kind>
Ref<Kind> AddProjectile(Ref<Node> root, MeshPtr mesh, BlastKind blastKind, bool falls) {
    root->SetLayer(layers::Uncast);
    const auto body = root->Add<RigidBody>(2.0f);
    body->SetUsesGravity(falls);
    // At 50 metres a second a body covers over 0.8 m in a sixtieth of a second, far more than its
    // width of 0.3 m, so checks at each step alone could miss a thin wall.
    body->SetContinuous(true);
    root->Add<SphereCollider>(0.15f);
    AddModel(root, "Model", std::move(mesh));

    const auto blast = BlastTemplate(blastKind)->Get<Explosion>();
    const auto projectile = root->Add<Kind>();
    projectile->ExplosionPrefab = blast->GetNode();
    // Copied from the blast template, so range, damage and force are tuned there and not here.
    projectile->ExplosionRange = blast->ExplosionRange;
    projectile->ExplosionDamage = blast->MaxDamage;
    projectile->ExplosionForce = blast->MaxForce;
    projectile->Trail = root->AddChild("Trail");
    projectile->Trail->SetActive(false);
    AddTrail(projectile->Trail, falls ? palette::White.WithAlpha(0.6f) : palette::Flame, 0.14f, 0.15f);
    return projectile;
}

// The incendiary rocket is passed here too, so its component has to stay a kind of
// BallisticProjectile.
void LeaveSmoke(Ref<BallisticProjectile> projectile) {
    projectile->DetachedTrail = EffectTemplate(EffectKind::RocketSmoke);
    projectile->DetachedTrailLifeTime = SmokeLifetime;
}

void BuildProjectile(Ref<Node> root, ProjectileKind kind) {
    switch (kind) {
        case ProjectileKind::Rocket:
            LeaveSmoke(AddProjectile<BallisticProjectile>(root, RocketMesh(palette::Red), BlastKind::Rocket, false));
            break;
        case ProjectileKind::Grenade:
            AddProjectile<BallisticProjectile>(root, GrenadeMesh(), BlastKind::Grenade, true);
            break;
        case ProjectileKind::TankShell:
            AddProjectile<BallisticProjectile>(root, GrenadeMesh(), BlastKind::TankShell, false);
            break;
        case ProjectileKind::Incendiary: {
            const auto rocket =
                AddProjectile<EffectAreaProjectile>(root, RocketMesh(palette::Orange), BlastKind::Incendiary, false);
            rocket->AreaEffectPrefab = BurningGround();
            rocket->ReturnToPoolDelay = 1.5f;
            LeaveSmoke(rocket);
            break;
        }
        case ProjectileKind::Missile: {
            const auto missile =
                AddProjectile<HomingProjectile>(root, RocketMesh(palette::Blue), BlastKind::Missile, false);
            missile->FirstPoint = {0, 3, 3};
            missile->Speed = 32;
            // A second trail on the same node as the one from AddProjectile, so activating the
            // node brings on both.
            AddTrail(missile->Trail, palette::Pearl.WithAlpha(0.6f), 0.4f, 0.8f);
            // Undoes the collider that AddProjectile gives to each kind, so this has to come after
            // it.
            root->Get<SphereCollider>()->SetEnabled(false);
            break;
        }
    }
}

}  // namespace

Ref<Node> ProjectileTemplate(ProjectileKind kind) {
    // The builder holds the kind by reference, so it must run within this call.
    return Template(fmt::format("Projectile{}", static_cast<int>(kind)),
                    [&](Ref<Node> root) { BuildProjectile(root, kind); });
}

}  // namespace content
