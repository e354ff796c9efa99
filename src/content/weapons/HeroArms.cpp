#include "content/weapons/HeroArms.h"

#include "content/city/CityLayout.h"
#include "content/effects/Effects.h"
#include "content/effects/Particles.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/scenes/PlayScene.h"
#include "content/weapons/CombatInterface.h"
#include "content/weapons/Powers.h"
#include "content/weapons/WeaponParts.h"
#include "content/weapons/Weapons.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Lines.h"
#include "engine/render/Renderer.h"
#include "game/combat/combos/ComboManager.h"
#include "game/combat/effects/HandPoses.h"
#include "game/combat/effects/Lightning.h"
#include "game/combat/effects/ParticleControls.h"
#include "game/combat/effects/PunchEffect.h"
#include "game/combat/effects/SpeedEffect.h"
#include "game/combat/effects/TriggerableVFX.h"
#include "game/combat/powers/ThunderBolt.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/shop/equipment/StuffHelper.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

/// A flash around the fist, which a punch restarts.
Ref<Node> AddPunchFlash(Ref<Node> hand) {
    const Ref<Node> flash =
        AddEmitter(hand, {.Colors = Fading(palette::Electric), .Size = {0.5f, 0.9f}, .Lifetime = 0.2f, .Glows = true})
            ->GetNode();
    flash->Add<EmitOnEnable>();
    flash->Add<DelayedDisableObject>()->Delay = 0.25f;
    flash->SetActive(false);
    return flash;
}

void AddFlightWake(Ref<Node> hero) {
    const Ref<Node> node = hero->AddChild("FlightWake", axis::Up);
    node->Add<VFXTriggerableOnFly>()->ParticleSystems = {AddJet(node,
                                                                {.Colors = Fading(palette::Electric, 0.7f),
                                                                 .Size = {0.16f, 0.03f},
                                                                 .Lifetime = 0.6f,
                                                                 .Speed = 0.4f,
                                                                 .Spread = 0.4f,
                                                                 .Glows = true},
                                                                40)};
}

/// A ring of streaks that rests behind the camera and slides into the edges of its view.
void AddSpeedLines(Ref<Node> camera) {
    constexpr int Lines = 18;
    const MeshPtr streak = MeshBuilder("Speed line")
                               .Part(part::Additive)
                               .Paint(palette::White.WithAlpha(0.22f))
                               .Cone({0, 0, -0.8f}, {0, 0, 0.8f}, 0.014f, 0, 3)
                               .Build();
    const auto effect = camera->AddChild("SpeedLines")->Add<SpeedEffect>();
    effect->minZPos = -12;
    effect->maxZPos = -6.5f;
    effect->velocityForEnableEffect = 9;
    effect->velocityForMaxEffect = 28;
    for (int i = 0; i < Lines; ++i) {
        const float angle = 2 * Pi * float(i) / Lines;
        const auto line = AddModel(effect->GetNode(), "Line", streak);
        line->CastsShadow = false;
        line->GetNode()->SetLocalPosition({std::cos(angle) * 2.8f, std::sin(angle) * 1.7f, effect->lineLocalZPos});
        effect->lines.push_back(line->GetNode());
    }
}

/// Bolts that cross the corners of the view when the hero calls down lightning.
void AddViewBolts(Ref<Node> camera, Ref<Node> hero) {
    constexpr float Depth = 0.6f;  // Metres in front of the eye, past the near clip.
    const auto effect = camera->AddChild("ViewBolts")->Add<LightningCameraEffect>();
    const std::pair<Vec3, Vec3> ends[] = {
        {{-0.55f, 0.34f, Depth}, {-0.1f, 0.2f, Depth}},
        {{0.55f, 0.3f, Depth}, {0.15f, 0.24f, Depth}},
        {{-0.5f, -0.3f, Depth}, {-0.2f, -0.12f, Depth}},
        {{0.52f, -0.28f, Depth}, {0.18f, -0.16f, Depth}},
    };
    for (const auto& [from, to] : ends) {
        const auto bolt = AddBolt(effect->GetNode()->AddChild("Bolt"), 0.012f);
        bolt->Manual = true;
        bolt->Duration = 0.3f;
        bolt->StartNode = camera->AddChild("BoltStart", from);
        bolt->EndNode = camera->AddChild("BoltEnd", to);
        effect->Bolts.push_back(bolt);
    }
    hero->GetInChildren<ThunderBolt>(Inactive::Include)->ViewBolts = effect;
}

/// At the back of the pavement, on every fourth block of the town.
void AddPowerCabinets(Ref<Node> parent) {
    for (const city::Block& block : city::Blocks()) {
        const bool built = block.Kind != city::District::River && block.Kind != city::District::Park &&
                           block.Kind != city::District::ArmyBase;
        if (built && block.Column % 2 == 0 && block.Row % 2 == 1)
            AddAppliance(parent,
                         city::OnPavement(block.Column, block.Row, city::Compass::South, 0.3f).At({0, 0, -1.6f}));
    }
}

}  // namespace

void ArmHero(Ref<Node> hero) {
    const Ref<Node> rightHand = BoneOf(hero, "Grip.R");
    const Ref<Node> leftHand = BoneOf(hero, "Grip.L");
    const auto leftFist = AddMeleeTrigger(leftHand, {});
    if (const auto outfit = hero->Get<StuffHelper>()) outfit->LeftFistMeleeDamageTrigger = leftFist;

    const auto controller = hero->Add<WeaponController>();
    controller->AudioSource = hero->AddChild("WeaponSounds", axis::Up)->Add<AudioSource>();
    controller->EyesMuzzle = BoneOf(hero, "head")->AddChild("RightEye", {0.04f, 0.13f, 0.14f});
    controller->SecondEyeMuzzle = BoneOf(hero, "head")->AddChild("LeftEye", {-0.04f, 0.13f, 0.14f});
    using enum WeaponSlotTypes;
    for (const WeaponSlotTypes type : {None, Melee, Additional, Main, Heavy, Universal, Universal}) {
        controller->WeaponSet.Slots.push_back({.WeaponSlotType = type, .Placeholder = rightHand});
    }
    WeaponSlot& fists = controller->WeaponSet.Slots.front();
    fists.WeaponPrefab = WeaponTemplate(WeaponNameList::Fists);
    fists.WeaponInstance = AddHeroWeapon(rightHand->AddChild("Fists"), WeaponNameList::Fists, leftFist);

    const auto grip = hero->Add<ShootinIKHandler>();
    grip->leftIKHandTarget = rightHand->Parent()->AddChild("LeftHandTarget");
    grip->leftIKHandHint = hero->AddChild("LeftElbowHint", {-0.5f, 0.9f, 0.2f});

    const auto forearms = hero->Add<ForearmEffects>();
    forearms->EffectsRightForearm = {AddPunchFlash(rightHand)};
    forearms->EffectsLeftForearm = {AddPunchFlash(leftHand)};
}

void AddCombat(PlayScene& scene) {
    AddSharedEffects(scene.Managers);
    scene.AddManager<ComboManager>("ComboManager");
    AddSpeedLines(scene.Camera);

    AddPowers(scene.Hero);
    AddViewBolts(scene.Camera, scene.Hero);
    AddFlightWake(scene.Hero);
    scene.Hero->Get<StuffHelper>()->ForceField = AddForceField(scene.Hero);
    AddCombatInterface(scene);
    if (scene.Kind != PlayScene::Variant::Training) AddPowerCabinets(scene.World->AddChild("PowerCabinets"));
}

}  // namespace content
