/*
 * Builds the meshes of weapons, projectiles and ammunition out of simple solids. For a weapon,
 * ModelOf runs BuildModel twice on first request, fine and rough, and keeps the result in a map
 * for the whole process. BuildModel looks in the firearm table first, whose rows go to Gun, then
 * among the specially shaped weapons, and ends in HandWeapon. Held weapons share one frame, with
 * the hand at the origin, z ahead and y up. Paint and part stay set on the MeshBuilder until
 * changed, so the order of calls decides the look of the solids that follow. The remaining meshes
 * go through SharedMesh, each under its own name.
 */
#include "content/weapons/WeaponModels.h"

#include <map>

#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/weapons/Weapons.h"
#include "engine/base/ProcessState.h"
#include "engine/render/Mesh.h"

using namespace engine;
using namespace game;

namespace content {

using namespace palette;

namespace {

// RotaryBarrelsHub in the header repeats this height, so change both together or the rotary
// barrels leave the axis of their housing.
constexpr float BoreHeight = 0.09f;  // Of every barrel above the middle of the grip.

// Chooses what AddMagazine draws. Tube takes its length from the barrel and Drum its thickness
// from the bore, while the others have fixed sizes.
enum class Magazine { None, InGrip, Straight, Curved, Box, Tube, Drum };
enum class Stock { None, Solid, Skeleton };

/// A gun as a receiver on a grip, with a barrel ahead of it. Lengths are metres.
struct Firearm {
    float Receiver;
    float Barrel;
    // A radius. It also sets the offset of twin barrels, the height of the front sight and the
    // size of drum and coils.
    float Bore = 0.014f;
    Color Metal = Iron;
    Color Furniture = Charcoal;
    Magazine Feed = Magazine::InGrip;
    Stock Butt = Stock::None;
    // Length ahead of the breech. Zero also means that the model has no place for the left hand.
    float Handguard = 0;
    bool Scope = false;
    bool TwinBarrels = false;
    // The colour, when given, lights the scope's lens as well.
    std::optional<Color> Coils{};  ///< Glowing rings around the barrel.
};

// Leaves the builder on the matte part, which RocketTube and RocketBox count on, as they change
// only the paint before their next solids.
void AddGrip(MeshBuilder& m, Color color) {
    m.Part(part::Matte).Paint(color).At({0, 0, -0.005f}, {14, 0, 0}, [&] {
        m.BevelBox({}, {0.038f, 0.13f, 0.052f}, 0.008f);
    });
    m.Paint(Gunmetal).Tube({{0, 0.06f, 0.075f}, {0, 0.02f, 0.07f}, {0, 0.015f, 0.02f}}, 0.005f, 4);
}

void AddMagazine(MeshBuilder& m, const Firearm& gun, float front) {
    m.Part(part::Matte).Paint(Gunmetal);
    switch (gun.Feed) {
        case Magazine::None: break;
        // The grip ends about 0.065 below the origin and this box reaches down to 0.085, so only
        // its lowest 2 cm show as a base plate.
        case Magazine::InGrip: m.Box({0, -0.07f, -0.02f}, {0.03f, 0.03f, 0.04f}); break;
        case Magazine::Straight: m.Beam({0, 0.06f, 0.13f}, {0, -0.11f, 0.145f}, {0.03f, 0.055f}); break;
        case Magazine::Curved:
            // For Along::X the outline pairs are (z, y), so this shape starts under the receiver
            // and sweeps forward and down to 0.14 below the hand.
            m.Paint(Rust).Extrude(
                {{0.1f, 0.06f}, {0.17f, 0.06f}, {0.185f, -0.03f}, {0.24f, -0.1f}, {0.19f, -0.14f}, {0.12f, -0.05f}},
                Along::X, -0.016f, 0.016f);
            break;
        case Magazine::Box: m.Paint(ArmyGreen).BevelBox({0, -0.01f, 0.17f}, {0.11f, 0.13f, 0.13f}, 0.012f); break;
        // Stops short of the muzzle: with the Shotgun's front at 0.21 and barrel of 0.48 it ends
        // at 0.618, and the barrel at 0.69.
        case Magazine::Tube: m.Cylinder({0, 0.055f, front}, {0, 0.055f, front + gun.Barrel * 0.85f}, 0.014f, 6); break;
        case Magazine::Drum:
            // The axis lies one bore below the barrel's, so that the barrel lines up with the
            // upper part of the drum. The length is the front less 0.04, so a receiver with a drum
            // must be longer than 0.09: the Magnum's 0.14 gives a drum of 5 cm.
            m.Part(part::Glossy)
                .Cylinder({0, BoreHeight - gun.Bore, 0.03f}, {0, BoreHeight - gun.Bore, front - 0.01f}, gun.Bore * 2.3f,
                          6);
            break;
    }
}

// Both stocks lie behind the hand, at negative z. Without a stock only the paint and part change,
// and Gun sets both anew straight after.
void AddStock(MeshBuilder& m, const Firearm& gun) {
    m.Part(part::Matte).Paint(gun.Furniture);
    if (gun.Butt == Stock::Solid) {
        m.Extrude({{-0.04f, 0.115f}, {-0.29f, 0.1f}, {-0.29f, -0.02f}, {-0.04f, 0.06f}}, Along::X, -0.021f, 0.021f);
    } else if (gun.Butt == Stock::Skeleton) {
        m.Cylinder({0, 0.1f, -0.04f}, {0, 0.1f, -0.25f}, 0.016f, 6)
            .BevelBox({0, 0.06f, -0.25f}, {0.036f, 0.13f, 0.035f}, 0.008f);
    }
}

WeaponModel Gun(MeshBuilder& m, const Firearm& gun) {
    // The receiver runs back from here by its full length, so its rear end is 5 cm behind the hand
    // on each gun. The Ak74 has a receiver of 0.3 and a barrel of 0.38, which puts the breech at
    // 0.25 and the muzzle at 0.63.
    const float front = gun.Receiver - 0.05f;
    const Vec3 breech{0, BoreHeight, front};
    const Vec3 muzzle = breech + axis::Forward * gun.Barrel;
    AddGrip(m, gun.Furniture);
    AddMagazine(m, gun, front);
    AddStock(m, gun);

    m.Part(part::Glossy)
        .Paint(gun.Metal)
        .BevelBox({0, BoreHeight, front - gun.Receiver / 2}, {0.046f, 0.064f, gun.Receiver}, 0.009f);
    if (gun.TwinBarrels) {
        // Each barrel is moved aside by its own radius, so the mirrored pair just touches, and the
        // muzzle point returned below lies between the two.
        m.BothSides([&] { m.Cylinder(breech + axis::Right * gun.Bore, muzzle + axis::Right * gun.Bore, gun.Bore, 8); });
    } else {
        m.Cylinder(breech, muzzle, gun.Bore, 8);
        // A black disc that passes for the hole. It stands 2 mm proud of the barrel's end, as two
        // faces in the same plane would flicker.
        m.Paint(Black).Cylinder(muzzle, muzzle + axis::Forward * 0.002f, gun.Bore * 0.65f, 8);
    }
    // The front sight starts 2 mm inside the barrel's surface and the rear sight 1 mm inside the
    // receiver's top, so neither seems to float.
    m.Paint(Gunmetal).Box(muzzle + Vec3(0, gun.Bore + 0.012f, -0.02f), {0.008f, 0.028f, 0.012f});
    m.Box({0, BoreHeight + 0.038f, -0.03f}, {0.024f, 0.014f, 0.012f});

    if (gun.Scope) {
        m.Cylinder({0, 0.16f, 0}, {0, 0.16f, 0.17f}, 0.019f, 8).Box({0, 0.13f, 0.08f}, {0.016f, 0.04f, 0.06f});
        // Thinner than the scope's tube but 3 mm longer at either end, so just the two lenses
        // show.
        m.Part(part::Glow)
            .Paint(gun.Coils.value_or(Glass))
            .Cylinder({0, 0.16f, -0.003f}, {0, 0.16f, 0.173f}, 0.013f, 8);
    }
    if (gun.Coils) {
        // The bar is 5 cm wide and the receiver 4.6, so it shows as a glowing strip on either
        // side.
        m.Part(part::Glow).Paint(*gun.Coils).Box({0, BoreHeight, front / 2}, {0.05f, 0.014f, gun.Receiver / 2});
        for (const float along : {0.35f, 0.6f, 0.85f})
            m.Torus(Lerp(breech, muzzle, along), axis::Forward, gun.Bore + 0.012f, 0.008f, 8, 4);
    }
    // Without a handguard Foregrip stays empty, and AddGun then adds no node for the left hand.
    // The exact comparison works because the length is a plain value from the table and never
    // computed.
    if (gun.Handguard == 0) return {m.Build(), muzzle};
    m.Part(part::Matte)
        .Paint(gun.Furniture)
        .BevelBox(breech + Vec3(0, -0.018f, gun.Handguard / 2), {0.058f, 0.062f, gun.Handguard}, 0.012f);
    return {m.Build(), muzzle, Vec3(-0.03f, 0.03f, front)};
}

WeaponModel RocketTube(MeshBuilder& m) {
    AddGrip(m, DarkWood);
    // The rear end of the tube. Both Lathe profiles count their heights from it, so the tube ends
    // at z 0.5, where the warhead begins, and the warhead's nose at 0.82, just past the muzzle
    // point.
    const Vec3 base{0, 0.12f, -0.45f};
    m.Paint(ArmyGreen).Lathe(base, axis::Forward, {{0.075f, 0}, {0.04f, 0.14f}, {0.04f, 0.95f}}, 8);
    m.Paint(Wood)
        .Cylinder({0, 0.12f, -0.18f}, {0, 0.12f, 0.12f}, 0.052f, 8)
        .Box({0, 0.02f, 0.24f}, {0.035f, 0.13f, 0.045f});
    m.Paint(Gunmetal).Box({-0.05f, 0.19f, 0.08f}, {0.03f, 0.07f, 0.09f});
    m.Part(part::Glossy)
        .Paint(Red)
        .Lathe(base, axis::Forward, {{0.03f, 0.95f}, {0.07f, 1.05f}, {0.07f, 1.1f}, {0.008f, 1.27f}}, 8);
    return {m.Build(), {0, 0.12f, 0.8f}, Vec3(-0.03f, 0, 0.22f)};
}

WeaponModel RocketBox(MeshBuilder& m) {
    AddGrip(m, Charcoal);
    m.Paint(Olive).BevelBox({0, 0.17f, 0.1f}, {0.2f, 0.2f, 0.75f}, 0.025f);
    m.Paint(Orange).BevelBox({0, 0.17f, 0.36f}, {0.21f, 0.21f, 0.07f}, 0.025f);
    // Two heights, each 0.045 from the box's middle at 0.17 and mirrored to both sides, make four
    // warheads, as many as FLASH holds in the weapon table. They start at z 0.475, which is the
    // front face of the box.
    for (const float y : {0.125f, 0.215f}) {
        m.BothSides([&] {
            m.Part(part::Glow).Paint(Ember).Cone({0.045f, y, 0.475f}, {0.045f, y, 0.53f}, 0.035f, 0.008f, 8);
        });
    }
    return {m.Build(), {0, 0.17f, 0.6f}, Vec3(-0.04f, 0.04f, 0.22f)};
}

// The barrels are left out, since they turn on a node of their own. The housing ends at z 0.22 and
// they begin at 0.2, so the overlap hides the joint.
WeaponModel RotaryHousing(MeshBuilder& m) {
    AddGrip(m, Charcoal);
    m.Part(part::Glossy).Paint(Iron).Cylinder({0, BoreHeight, -0.14f}, {0, BoreHeight, 0.22f}, 0.075f, 8);
    m.Part(part::Matte).Paint(Amber).BevelBox({0.11f, 0.04f, 0.05f}, {0.11f, 0.16f, 0.2f}, 0.015f);
    m.Paint(Gunmetal).Tube({{0, 0.15f, -0.02f}, {0, 0.23f, 0.02f}, {0, 0.23f, 0.15f}, {0, 0.15f, 0.19f}}, 0.012f);
    return {m.Build(), {0, BoreHeight, 0.85f}, Vec3(-0.06f, 0.04f, 0.18f)};
}

/// A glove around the fist, with something glowing on its back.
WeaponModel Gauntlet(MeshBuilder& m, Color metal, Color glow) {
    m.Part(part::Glossy)
        .Paint(metal)
        .BevelBox({0, 0, 0}, {0.11f, 0.12f, 0.13f}, 0.025f)
        .Cone({0, 0, -0.06f}, {0, 0, -0.24f}, 0.058f, 0.072f, 8);
    m.Paint(Iron).Cylinder({0, 0.075f, -0.2f}, {0, 0.075f, 0.08f}, 0.022f, 6);
    m.Part(part::Glow)
        .Paint(glow)
        .Torus({0, 0, -0.15f}, axis::Forward, 0.068f, 0.01f, 8, 4)
        .Sphere({0, 0.075f, 0.09f}, 0.026f, 6);
    // Just ahead of the glowing bead, whose front is at 0.116, so shots start outside the mesh.
    return {m.Build(), {0, 0.075f, 0.12f}};
}

WeaponModel Fist(MeshBuilder& m) {
    m.Paint(FairSkin).BevelBox({0, 0, -0.02f}, {0.06f, 0.1f, 0.09f}, 0.015f);
    // Four fingers 0.026 apart and 0.024 high, which leaves gaps of 2 mm between them.
    for (const float y : {-0.039f, -0.013f, 0.013f, 0.039f})
        m.BevelBox({0.012f, y, 0.04f}, {0.07f, 0.024f, 0.05f}, 0.008f);
    m.Beam({0.035f, 0.05f, -0.03f}, {0.055f, 0.015f, 0.04f}, {0.025f, 0.025f});
    m.Paint(Blue).Cylinder({0, 0, -0.06f}, {0, 0, -0.13f}, 0.048f, 8);
    // Tip stays zero, which puts the strike volume of bare fists in the middle of the hand.
    return {m.Build()};
}

WeaponModel Visor(MeshBuilder& m) {
    m.BothSides([&] {
        m.Part(part::Glossy)
            .Paint(Steel)
            .BevelBox({0.04f, 0, 0}, {0.078f, 0.05f, 0.016f}, 0.006f)
            .Beam({0.078f, 0.01f, 0}, {0.08f, 0.005f, -0.12f}, {0.008f, 0.014f});
        m.Part(part::Glow).Paint(TailLight).Box({0.04f, 0, 0.006f}, {0.06f, 0.032f, 0.008f});
    });
    return {m.Build(), {0, 0, 0.02f}};
}

/// A turned shaft from just below the hand, as (radius, height) pairs.
WeaponModel Club(MeshBuilder& m, Color color, const std::vector<Vec2>& profile) {
    // The profile must not be empty, as its last pair gives the height of the top, and its pairs
    // run upwards. Club also finishes the mesh, so heads and side handles have to be drawn before
    // it is called.
    m.Part(part::Glossy).Paint(color).Lathe({}, axis::Up, profile, 8);
    m.Part(part::Matte).Paint(Rubber).Cylinder({0, -0.07f, 0}, {0, 0.1f, 0}, 0.021f, 8);
    // Seven tenths of the way up: the Bat ends at 0.77, so its blow lands around 0.54.
    return {m.Build(), {0, profile.back().y * 0.7f, 0}};
}

WeaponModel Blade(MeshBuilder& m, float length, float width, Color handle, std::optional<Color> plasma = {}) {
    m.Paint(handle).BevelBox({}, {0.028f, 0.125f, 0.036f}, 0.007f);
    m.Part(part::Glossy).Paint(Brass).Box({0, 0.067f, 0}, {0.03f, 0.012f, width * 1.9f});
    // Pairs of (z, y): a straight back, and an edge that widens up to 65 per cent of the length
    // before it slants to the point. For the Knife, 0.26 long and 0.05 wide, the edge is widest at
    // height 0.239, with z 0.03, and the point is at 0.33.
    const std::vector<Vec2> outline{
        {-width / 2, 0.07f}, {width / 2, 0.07f}, {width * 0.6f, 0.07f + length * 0.65f}, {-width / 2, 0.07f + length}};
    m.Part(plasma ? part::Glow : part::Glossy).Paint(plasma.value_or(Chrome));
    // Plasma makes two thin blades side by side, 2.4 cm apart, where steel makes a single one 8 mm
    // thick.
    if (plasma) {
        m.BothSides([&] { m.Extrude(outline, Along::X, 0.012f, 0.022f); });
    } else {
        m.Extrude(outline, Along::X, -0.004f, 0.004f);
    }
    return {m.Build(), {0, 0.07f + length / 2, 0}};
}

WeaponModel HandWeapon(MeshBuilder& m, WeaponNameList name) {
    switch (name) {
        case WeaponNameList::Baton:
            m.Paint(Slate).Cylinder({0, 0.13f, 0}, {0, 0.13f, 0.12f}, 0.016f, 6);
            return Club(m, Slate, {{0.019f, -0.09f}, {0.019f, 0.52f}, {0.01f, 0.54f}});
        case WeaponNameList::Bat:
            return Club(
                m, Wood,
                {{0.03f, -0.1f}, {0.017f, -0.07f}, {0.018f, 0.25f}, {0.04f, 0.52f}, {0.042f, 0.74f}, {0.025f, 0.77f}});
        case WeaponNameList::Crowbar:
            m.Part(part::Glossy)
                .Paint(Red)
                .Tube({{0, 0.55f, 0}, {0, 0.63f, 0.025f}, {0, 0.65f, 0.08f}, {0, 0.6f, 0.13f}}, 0.015f);
            return Club(m, Red, {{0.006f, -0.16f}, {0.015f, -0.1f}, {0.015f, 0.56f}});
        case WeaponNameList::GolfClub:
            m.Part(part::Glossy).Paint(Steel).BevelBox({0, 0.87f, 0.045f}, {0.045f, 0.065f, 0.125f}, 0.016f);
            return Club(m, Chrome, {{0.012f, -0.09f}, {0.009f, 0.86f}});
        case WeaponNameList::Axe:
            m.Part(part::Glossy)
                .Paint(Red)
                .Extrude({{-0.1f, 0.63f}, {0.03f, 0.57f}, {0.12f, 0.53f}, {0.12f, 0.72f}, {0.03f, 0.68f}}, Along::X,
                         -0.02f, 0.02f);
            m.Paint(Chrome).Extrude({{0.12f, 0.53f}, {0.16f, 0.51f}, {0.175f, 0.625f}, {0.16f, 0.74f}, {0.12f, 0.72f}},
                                    Along::X, -0.008f, 0.008f);
            return Club(m, Wood, {{0.022f, -0.12f}, {0.018f, 0.71f}});
        case WeaponNameList::SmallKnife: return Blade(m, 0.13f, 0.028f, Crimson);
        case WeaponNameList::Knife: return Blade(m, 0.26f, 0.05f, Leather);
        case WeaponNameList::PlasmaBlades: return Blade(m, 0.55f, 0.07f, Steel, Plasma);
        // Serves the Fists and also each name that no table or case above knows, so a weapon
        // without a shape of its own shows as a fist and raises no error.
        default: return Fist(m);
    }
}

struct FirearmRow {
    WeaponNameList Name;
    Firearm Shape;
};

// Fields left out keep the defaults of Firearm, so the Glock gets a bore of 0.014, a Charcoal grip
// and a magazine in the grip. Those given must follow the order of the struct, as the language
// demands of such initialisers.
const FirearmRow Firearms[] = {
    {WeaponNameList::Glock, {.Receiver = 0.21f, .Barrel = 0.025f, .Metal = Slate}},
    {WeaponNameList::Magnum,
     {.Receiver = 0.14f, .Barrel = 0.17f, .Metal = Chrome, .Furniture = Wood, .Feed = Magazine::Drum}},
    {WeaponNameList::DesertEagle, {.Receiver = 0.28f, .Barrel = 0.035f, .Bore = 0.019f, .Metal = Gold}},
    {WeaponNameList::Uzi, {.Receiver = 0.28f, .Barrel = 0.09f, .Metal = Slate, .Feed = Magazine::Straight}},
    {WeaponNameList::Ak74,
     {.Receiver = 0.3f,
      .Barrel = 0.38f,
      .Furniture = Wood,
      .Feed = Magazine::Curved,
      .Butt = Stock::Solid,
      .Handguard = 0.17f}},
    {WeaponNameList::M4A1,
     {.Receiver = 0.28f,
      .Barrel = 0.34f,
      .Furniture = Khaki,
      .Feed = Magazine::Straight,
      .Butt = Stock::Skeleton,
      .Handguard = 0.2f,
      .Scope = true}},
    {WeaponNameList::PKM,
     {.Receiver = 0.36f,
      .Barrel = 0.5f,
      .Bore = 0.019f,
      .Furniture = Brown,
      .Feed = Magazine::Box,
      .Butt = Stock::Solid,
      .Handguard = 0.12f}},
    {WeaponNameList::Shotgun,
     {.Receiver = 0.26f,
      .Barrel = 0.48f,
      .Bore = 0.017f,
      .Furniture = Wood,
      .Feed = Magazine::Tube,
      .Butt = Stock::Solid,
      .Handguard = 0.22f}},
    {WeaponNameList::ShortShotgun,
     {.Receiver = 0.2f,
      .Barrel = 0.27f,
      .Bore = 0.018f,
      .Metal = Steel,
      .Furniture = Brown,
      .Feed = Magazine::None,
      .Handguard = 0.13f,
      .TwinBarrels = true}},
    {WeaponNameList::SPAS,
     {.Receiver = 0.3f,
      .Barrel = 0.38f,
      .Bore = 0.02f,
      .Furniture = Slate,
      .Feed = Magazine::Tube,
      .Butt = Stock::Skeleton,
      .Handguard = 0.26f}},
    {WeaponNameList::Launcher,
     {.Receiver = 0.25f,
      .Barrel = 0.27f,
      .Bore = 0.036f,
      .Metal = Olive,
      .Feed = Magazine::Drum,
      .Butt = Stock::Skeleton,
      .Handguard = 0.1f}},
    {WeaponNameList::Blaster,
     {.Receiver = 0.18f, .Barrel = 0.13f, .Metal = White, .Furniture = Teal, .Coils = SignalGreen}},
    {WeaponNameList::Lasergun,
     {.Receiver = 0.32f,
      .Barrel = 0.32f,
      .Metal = White,
      .Furniture = Crimson,
      .Feed = Magazine::Straight,
      .Butt = Stock::Solid,
      .Handguard = 0.09f,
      .Coils = TailLight}},
    {WeaponNameList::Railgun,
     {.Receiver = 0.34f,
      .Barrel = 0.55f,
      .Bore = 0.022f,
      .Metal = Steel,
      .Furniture = Navy,
      .Butt = Stock::Solid,
      .Handguard = 0.16f,
      .Scope = true,
      .Coils = Plasma}},
    {WeaponNameList::Teslagun,
     {.Receiver = 0.3f,
      .Barrel = 0.24f,
      .Bore = 0.035f,
      .Metal = Copper,
      .Furniture = Denim,
      .Feed = Magazine::Drum,
      .Butt = Stock::Skeleton,
      .Handguard = 0.05f,
      .Coils = Electric}},
};

WeaponModel BuildModel(WeaponNameList name, bool rough = false) {
    MeshBuilder m((rough ? "Far weapon " : "Weapon ") + EnumName(name));
    // Set before the first solid, so that it covers the whole mesh.
    m.Rough(rough);
    for (const FirearmRow& row : Firearms) {
        if (row.Name == name) return Gun(m, row.Shape);
    }
    switch (name) {
        case WeaponNameList::RPG: return RocketTube(m);
        case WeaponNameList::FLASH: return RocketBox(m);
        case WeaponNameList::Minigun: return RotaryHousing(m);
        case WeaponNameList::LightningFist: return Gauntlet(m, Blue, Electric);
        case WeaponNameList::HandFlamethrower: return Gauntlet(m, Crimson, Flame);
        case WeaponNameList::LaserGlasses: return Visor(m);
        default: return HandWeapon(m, name);
    }
}

struct AmmoLook {
    AmmoTypes Type;
    std::string_view Name;
    Color Box;
    Color Round;
    // Measured from the top of the box, at 0.12, and not from the ground.
    float RoundHeight;
};

// Each type in AllAmmo needs a row, as names, meshes and icons all come through LookOf, which
// throws for a type it can't find.
constexpr AmmoLook AmmoLooks[] = {
    {AmmoTypes::mm9, "Pistol Rounds", Denim, Brass, 0.09f},
    {AmmoTypes::Magnum357, "Heavy Pistol Rounds", Maroon, Chrome, 0.11f},
    {AmmoTypes::NATO556mm, "Light Rifle Rounds", Khaki, Brass, 0.16f},
    {AmmoTypes::mm762, "Heavy Rifle Rounds", ArmyGreen, Copper, 0.19f},
    {AmmoTypes::cal12, "Shotgun Shells", Tan, Red, 0.12f},
    {AmmoTypes::Rocket, "Rockets", ArmyGreen, Red, 0.3f},
    {AmmoTypes::HomingRocket, "Fire Rockets", Charcoal, Orange, 0.3f},
    {AmmoTypes::Grenade, "Grenades", Olive, Lime, 0.1f},
    {AmmoTypes::Battery, "Energy Cells", Pearl, Cyan, 0.13f},
    {AmmoTypes::HVBattery, "Heavy Energy Cells", Navy, Plasma, 0.2f},
};

// AmmoTypes::None has no row and so throws, which means that callers must leave out weapons
// without ammunition. The result points into a constant table and stays valid.
const AmmoLook& LookOf(AmmoTypes type) {
    const auto look = std::ranges::find(AmmoLooks, type, &AmmoLook::Type);
    if (look == std::end(AmmoLooks)) throw Error("No such ammunition: " + EnumName(type));
    return *look;
}

}  // namespace

const WeaponModel& ModelOf(WeaponNameList name) {
    // Entries of a std::map stay where they are as others are added, so a reference returned
    // earlier outlives later calls for other weapons.
    auto& models = ProcessState<std::map<WeaponNameList, WeaponModel>>();
    if (!models.contains(name)) {
        models[name] = BuildModel(name);
        // The tip and foregrip of the rough build are dropped, as the fine model's serve for both.
        models[name].FarMesh = BuildModel(name, true).Mesh;
    }
    return models[name];
}

MeshPtr WeaponMesh(WeaponNameList name) {
    // The rotary gun's own model is just the housing. Here the barrels are joined to it at their
    // hub to give one still mesh, which WeaponIcon uses.
    if (name != WeaponNameList::Minigun) return ModelOf(name).Mesh;
    return SharedMesh("Whole rotary gun", [&] {
        return MeshBuilder("Rotary gun")
            .Append(*ModelOf(name).Mesh)
            .Push(RotaryBarrelsHub)
            .Append(*RotaryBarrels())
            .Pop()
            .Build();
    });
}

MeshPtr RotaryBarrels() {
    return SharedMesh("Rotary barrels", [] {
        constexpr int Barrels = 6;
        MeshBuilder m("Rotary barrels");
        m.Part(part::Glossy).Paint(Steel);
        for (int i = 0; i < Barrels; ++i) {
            // Steps of 60 degrees around z. On a circle of 0.042 six neighbours are also 0.042
            // apart, so barrels 0.028 thick leave 1.4 cm between them.
            m.At({}, {0, 0, 360.0f * float(i) / Barrels}, [&] {
                m.Cylinder({0.042f, 0, 0.2f}, {0.042f, 0, 0.84f}, 0.014f, 6);
            });
        }
        // Two bands of radius 0.066 hold the barrels together, reaching 1 cm beyond their outer
        // edge at 0.056.
        for (const float z : {0.5f, 0.76f}) m.Paint(Gunmetal).Cylinder({0, 0, z}, {0, 0, z + 0.03f}, 0.066f, 8);
        return m.Build();
    });
}

MeshPtr RocketMesh(Color warhead) {
    // The colour is part of the name, as otherwise rockets of different colours would share a
    // single mesh.
    return SharedMesh(fmt::format("Rocket {}", warhead.Packed()), [&] {
        MeshBuilder m("Rocket");
        m.Paint(Pearl).Cylinder({0, 0, -0.3f}, {0, 0, 0.1f}, 0.05f, 8);
        m.Paint(warhead).Lathe({}, axis::Forward, {{0.07f, 0.1f}, {0.07f, 0.17f}, {0.005f, 0.34f}}, 8);
        // The fins carry on with the warhead's paint.
        m.Box({0, 0, -0.25f}, {0.22f, 0.01f, 0.1f}).Box({0, 0, -0.25f}, {0.01f, 0.22f, 0.1f});
        m.Part(part::Additive).Paint(Flame).Cone({0, 0, -0.3f}, {0, 0, -0.9f}, 0.08f, 0, 6);
        return m.Build();
    });
}

// Tank shells use this mesh too, so a change here shows on both.
MeshPtr GrenadeMesh() {
    return SharedMesh("Grenade", [] {
        MeshBuilder m("Grenade");
        m.Paint(Brass).Cylinder({0, 0, -0.08f}, {}, 0.06f, 8).Paint(Lime).Sphere({}, 0.06f, 8);
        return m.Build();
    });
}

std::string_view AmmoName(AmmoTypes type) { return LookOf(type).Name; }

MeshPtr AmmoMesh(AmmoTypes type) {
    return SharedMesh("Ammo " + EnumName(type), [&] {
        const AmmoLook& look = LookOf(type);
        // Cells glow and are blunt, with straight sides up to 0.9 of their height, where rounds
        // taper from 0.6. A Battery 0.13 high is straight up to 0.117, and an mm9 round 0.09 high
        // up to 0.054.
        const bool cells = type == AmmoTypes::Battery || type == AmmoTypes::HVBattery;
        const float top = look.RoundHeight;
        // Named for its kind, as the shop's counter keeps one preview for each name it is given.
        MeshBuilder m("Ammo " + EnumName(type));
        m.Paint(look.Box).BevelBox({0, 0.06f, 0}, {0.3f, 0.12f, 0.16f}, 0.012f);
        // The label is 4 mm deeper than the box, so it shows 2 mm proud at front and back.
        m.Paint(Cream).Box({0, 0.06f, 0}, {0.14f, 0.05f, 0.164f});
        m.Part(cells ? part::Glow : part::Glossy).Paint(look.Round);
        for (const float x : {-0.09f, 0.0f, 0.09f}) {
            m.Lathe({x, 0.12f, 0}, axis::Up,
                    {{0.034f, 0}, {0.034f, top * (cells ? 0.9f : 0.6f)}, {cells ? 0.02f : 0.008f, top}}, 8);
        }
        return m.Build();
    });
}

}  // namespace content
