/*
 * Assembles a parked plane as a small node tree: a static body, a hull of three collision boxes
 * and a propeller on its own hub node. The body is modelled with its nose towards +z, and the hull
 * reuses the wing height so that shape and collision agree. AddParkedPlane wires it all up and
 * returns the component that turns the blades.
 */
#include "content/vehicles/Aircraft.h"

#include "content/kit/MeshBuilder.h"
#include "content/kit/Models.h"
#include "content/kit/Palette.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "game/core/Layers.h"
#include "game/vehicles/aircraft/DrivableHelicopter.h"
#include "game/world/sound/SoundControllers.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using namespace palette;

// The body's spinner is modelled round this point and the propeller node stands on it, so both
// move together. The spinner starts 0.25 behind it, at z 4.3, where the fuselage ends.
constexpr Vec3 Hub{0, 1.75f, 4.55f};
constexpr float WingHeight = 2.55f;
constexpr float PropellerRadius = 1.25f;
constexpr float IdleSpin = 24;  // Degrees per step: slow enough to see the blades.

/// A high-winged liaison plane with a tail wheel, so that it sits nose up.
MeshPtr PlaneBodyMesh() {
    return SharedMesh("LiaisonPlane", [] {
        MeshBuilder mesh("LiaisonPlane");
        mesh.Paint(ArmyGreen).Lathe({0, 1.45f, 0}, axis::Forward,
                                    {{0.12f, -4.6f}, {0.35f, -3.2f}, {0.72f, 0}, {0.78f, 2.6f}, {0.6f, 4.3f}}, 10);
        mesh.Paint(Olive).Box({0, WingHeight, 1.2f}, {11.4f, 0.14f, 1.5f});
        mesh.TaperedBox({0, 1.75f, -4.5f}, {0.1f, 1.3f}, {0.06f, 0.7f}, 1.4f, {0, -0.3f});
        mesh.Box({0, 1.7f, -4.1f}, {3.4f, 0.08f, 0.8f});
        mesh.Paint(DarkGlass).Ellipsoid({0, 2.05f, 1.5f}, {0.66f, 0.5f, 1.2f}, 10);
        mesh.Paint(Gunmetal).Cone(Hub - axis::Forward * 0.25f, Hub + axis::Forward * 0.2f, 0.28f, 0.05f, 8);
        mesh.BothSides([&] {
            mesh.Paint(Gunmetal).Cylinder({0.7f, 1.3f, 1.6f}, {2.6f, WingHeight, 1.4f}, 0.05f, 6);
            mesh.Cylinder({0.25f, 1.0f, 2.3f}, {0.9f, 0.45f, 2.4f}, 0.06f, 6);
            mesh.Paint(Charcoal).Cylinder({0.85f, 0.42f, 2.4f}, {1.05f, 0.42f, 2.4f}, 0.42f, 10);
            // The disc starts 0.01 above the wing's top face at 2.62, so the two surfaces do not
            // flicker.
            mesh.Paint(White).Cylinder({3.6f, WingHeight + 0.08f, 1.2f}, {3.6f, WingHeight + 0.09f, 1.2f}, 0.5f, 10);
        });
        // Its lowest point is 0.74 above that of the main wheels, so the plane has to be placed
        // with its nose about 6 degrees up for the tail wheel to touch the ground.
        mesh.Paint(Charcoal).Cylinder({-0.05f, 0.9f, -4.2f}, {0.05f, 0.9f, -4.2f}, 0.16f, 8);
        return mesh.Build();
    });
}

/// Three blades about z.
MeshPtr PropellerMesh() {
    return SharedMesh("Propeller", [] {
        MeshBuilder mesh("Propeller");
        mesh.Paint(Charcoal);
        for (const float angle : {0.0f, 120.0f, 240.0f})
            mesh.At({}, {0, 0, angle}, [&] { mesh.Beam({0, 0.1f, 0}, {0, PropellerRadius, 0}, {0.2f, 0.04f}); });
        return mesh.Build();
    });
}

// The boxes cover the fuselage, the wing and the main wheels down to the ground; the propeller,
// the fin and the tips of the tailplane reach outside them.
void AddHull(Ref<Node> plane) {
    const Ref<Node> hull = plane->AddChild("Hull");
    hull->SetLayer(layers::ComplexStaticObject);
    hull->Add<BoxCollider>(Vec3(1.5f, 1.6f, 9), Vec3(0, 1.4f, -0.1f));
    hull->Add<BoxCollider>(Vec3(11.4f, 0.3f, 1.5f), Vec3(0, WingHeight, 1.2f));
    hull->Add<BoxCollider>(Vec3(2.4f, 0.9f, 0.6f), Vec3(0, 0.45f, 2.4f));
}

}  // namespace

Ref<PlaneBlades> AddParkedPlane(Ref<Node> parent, Vec3 position, Quat rotation) {
    const Ref<Node> plane = parent->AddChild("ParkedPlane");
    plane->SetPose(position, rotation);
    AddModel(plane, "Body", PlaneBodyMesh())->Static = true;
    AddHull(plane);
    const auto blades = plane->Add<PlaneBlades>();
    blades->BladesRotateSpeed = IdleSpin;
    // The model hangs under a node at the hub and its mesh is centred on the origin, so turning it
    // about z spins it in place.
    blades->Blades.push_back(AddModel(plane->AddChild("Hub", Hub), "Propeller", PropellerMesh())->GetNode());
    // The blades keep the sound on their own node playing.
    const auto engine = plane->Add<AudioSource>();
    engine->Clip = Clip(Loop::Propeller);
    engine->Loops = true;
    engine->MinDistance = 8;
    engine->MaxDistance = 60;
    const auto level = plane->Add<BaseSoundController>();
    level->IsInGameSound = true;
    level->VolumeEffect = 0.4f;
    return blades;
}

}  // namespace content
