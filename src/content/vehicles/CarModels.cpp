/*
 * Builds car meshes from a table of proportions, so one set of drawing routines serves the whole
 * range from compact to lorry. CarOf finds a row, and the mesh functions at the end draw a body, a
 * door, the doorways or the brake lights from it. The body is put together from hull, ends,
 * interior, cabin or windscreen, and trim. Parts that must line up, even across meshes, take their
 * heights from Waist, Sill and LampHeight, so a change there moves them together. The body's
 * origin is at ground level in the car's middle, with z towards the nose.
 */
#include "content/vehicles/CarModels.h"

using namespace engine;
using game::VehicleList;

namespace content {

namespace {

using namespace palette;

// clang-format off
//                            length width belt  roof   cabin         rakes       wheel  nose
constexpr CarShape Saloon   {4.6f, 1.86f, 0.95f, 1.50f, -1.50f, 1.00f, 0.50f, 0.60f};
// A row that stops early, as here before the nose value, takes the rest from CarShape's defaults.
constexpr CarShape Compact  {3.8f, 1.76f, 0.95f, 1.52f, -1.80f, 0.90f, 0.35f, 0.60f, 0.32f};
constexpr CarShape Estate   {4.7f, 1.86f, 0.95f, 1.52f, -2.25f, 1.00f, 0.25f, 0.60f};
constexpr CarShape Sport    {4.4f, 1.90f, 0.90f, 1.38f, -1.55f, 0.80f, 0.90f, 0.65f, 0.33f, 0.13f};
constexpr CarShape Wedge    {4.5f, 2.00f, 0.86f, 1.32f, -1.50f, 1.15f, 1.00f, 0.90f, 0.32f, 0.14f};
constexpr CarShape Brawny   {4.9f, 1.96f, 0.98f, 1.42f, -1.65f, 0.55f, 0.70f, 0.45f, 0.36f, 0.04f};
constexpr CarShape Stretched{6.6f, 1.92f, 0.96f, 1.50f, -2.35f, 1.90f, 0.40f, 0.55f, 0.35f, 0.06f};
constexpr CarShape Classic  {4.4f, 1.80f, 1.05f, 1.66f, -1.45f, 0.45f, 0.30f, 0.18f, 0.38f, 0.05f};
constexpr CarShape Rugged   {4.3f, 1.96f, 1.25f, 1.88f, -2.05f, 0.80f, 0.10f, 0.28f, 0.45f, 0.04f};
constexpr CarShape Utility  {5.1f, 1.96f, 1.16f, 1.80f, -0.45f, 1.20f, 0.10f, 0.45f, 0.41f, 0.06f};
constexpr CarShape Family   {4.7f, 1.92f, 1.05f, 1.78f, -2.25f, 1.55f, 0.20f, 0.85f, 0.35f, 0.18f};
constexpr CarShape Delivery {5.2f, 2.04f, 1.20f, 2.00f,  0.35f, 1.85f, 0.00f, 0.55f, 0.38f, 0.20f};
constexpr CarShape Lorry    {6.6f, 2.30f, 1.55f, 2.35f,  1.25f, 2.85f, 0.00f, 0.30f, 0.50f, 0.10f};

// CarOf looks rows up by the first column and takes the first match, so a second row for a model
// would never be used. Shapes are shared: changing Saloon alters the taxi, the sedan and the
// police car. A mass above 3000 also changes the look, with a taller cargo box.
const CarModel Cars[] = {
    {VehicleList::Taxi,        Saloon,    CarTrim::Taxi,      1350, 120, 7.0f, Loop::CarEngine, Amber},
    {VehicleList::Hatchback,   Compact,   CarTrim::Plain,     1050, 105, 6.5f},
    {VehicleList::Sedan,       Saloon,    CarTrim::Plain,     1350, 120, 7.0f},
    {VehicleList::Wagon,       Estate,    CarTrim::RoofRack,  1450, 110, 6.5f},
    {VehicleList::Coupe,       Sport,     CarTrim::Plain,     1250, 135, 9.0f, Loop::SportEngine},
    {VehicleList::Roadster,    Sport,     CarTrim::OpenTop,   1100, 140, 9.5f, Loop::SportEngine},
    {VehicleList::Muscle,      Brawny,    CarTrim::Stripes,   1550, 145, 10.5f, Loop::SportEngine},
    {VehicleList::Supercar,    Wedge,     CarTrim::Spoiler,   1300, 175, 13.0f, Loop::SportEngine},
    {VehicleList::Limousine,   Stretched, CarTrim::Plain,     2200, 110, 6.0f, Loop::CarEngine, White},
    {VehicleList::Vintage,     Classic,   CarTrim::Vintage,   1400, 90, 5.5f},
    {VehicleList::Offroader,   Rugged,    CarTrim::RoofRack,  1900, 110, 7.5f, Loop::TruckEngine},
    {VehicleList::Pickup,      Utility,   CarTrim::Bed,       1800, 110, 7.0f, Loop::TruckEngine},
    {VehicleList::Minivan,     Family,    CarTrim::Plain,     1700, 100, 6.0f},
    {VehicleList::Van,         Delivery,  CarTrim::Cargo,     2100, 95, 5.5f, Loop::TruckEngine},
    {VehicleList::Ambulance,   Delivery,  CarTrim::Ambulance, 2300, 115, 6.5f, Loop::TruckEngine, White},
    {VehicleList::Truck,       Lorry,     CarTrim::Cargo,     4200, 85, 5.0f, Loop::TruckEngine},
    {VehicleList::Police,      Saloon,    CarTrim::Police,    1400, 110, 8.5f, Loop::CarEngine, Navy},
    {VehicleList::Interceptor, Brawny,    CarTrim::Police,    1500, 130, 11.0f, Loop::SportEngine, Black},
    {VehicleList::ArmyTruck,   Lorry,     CarTrim::Tarpaulin, 4600, 85, 5.0f, Loop::TruckEngine, ArmyGreen},
    {VehicleList::RobotCar,    Wedge,     CarTrim::Robot,     1600, 130, 11.0f, Loop::SportEngine, Teal},
};
// clang-format on

constexpr float Clearance = 0.22f;
// Shared by the doors and the doorways behind them, which must match.
constexpr float DoorLength = 1.1f;
constexpr Color Window = DarkGlass.WithAlpha(0.62f);

// These three helpers set part and colour together. The choice holds until the next one, which is
// why some shapes below are added straight to the mesh.
MeshBuilder& InPaint(MeshBuilder& mesh) { return mesh.Part(PaintedPart).Paint(colors::White); }
MeshBuilder& Matt(MeshBuilder& mesh, Color color) { return mesh.Part(part::Matte).Paint(color); }
MeshBuilder& Lit(MeshBuilder& mesh, Color color) { return mesh.Part(part::Glow).Paint(color); }

// A wheel arch can reach 2 * radius + 0.05, so this leaves at least 0.02 of flank above it: for a
// radius of 0.32 the arch stays within 0.69 and the waist is at 0.71.
float Waist(const CarShape& shape) { return 2 * shape.WheelRadius + 0.07f; }
// Bigger wheels lift the body: a radius of 0.34 gives 0.22, and Rugged's 0.45 gives 0.33.
float Sill(const CarShape& shape) { return Clearance + (shape.WheelRadius - 0.34f); }
float LampHeight(const CarShape& shape) { return Waist(shape) - 0.07f; }
Vec3 RoofCenter(const CarShape& s) { return {0, s.Roof, (s.CabinBack + s.BackRake + s.CabinFront - s.FrontRake) / 2}; }
// What the rakes leave of the cabin: for Saloon 2.5 - 1.1 = 1.4. They must add up to less than the
// cabin's length, or the roof turns inside out.
float RoofLength(const CarShape& s) { return s.CabinFront - s.FrontRake - s.CabinBack - s.BackRake; }

/// The flanks, with the wheel arches cut out, and the shoulders and lids on top of them.
void AddHull(MeshBuilder& mesh, const CarShape& shape) {
    const float nose = shape.Length / 2;
    const float waist = Waist(shape);
    const float sill = Sill(shape);
    // One closed outline seen from the side, from the front sill up the nose and back to the tail;
    // the loop below finishes it along the underside.
    std::vector<Vec2> flank{{nose - 0.1f, sill}, {nose, sill + 0.14f},  {nose, waist},
                            {-nose, waist},      {-nose, sill + 0.16f}, {0.14f - nose, sill}};
    const float arch = shape.WheelRadius + 0.05f;
    // The rear axle comes first, because the outline now runs from tail to nose; the other order
    // would make it cross itself.
    for (const float axle : {-shape.Axle(), shape.Axle()}) {
        flank.push_back({axle - arch, sill});
        // Six points, 36 degrees apart, form a half circle round the wheel's centre, from its rear
        // over the top to its front.
        for (int step = 0; step <= 5; ++step) {
            const float angle = Pi * float(step) / 5;
            flank.push_back({axle - arch * std::cos(angle), shape.WheelRadius + arch * std::sin(angle)});
        }
        flank.push_back({axle + arch, sill});
    }
    InPaint(mesh).Extrude(flank, Along::X, -shape.Width / 2, shape.Width / 2);

    const auto section = [&](float z, float top, float inset) {
        const float half = shape.Width / 2;
        // Keeps the ring from falling flat where a low nose meets the waist. Wedge drops to 0.86 -
        // 0.14 = 0.72 there, and with its waist at 0.71 it is raised to 0.73.
        top = std::max(top, waist + 0.02f);
        return Ring::Of({{-half, waist}, {-half + inset, top}, {half - inset, top}, {half, waist}}, {0, 0, z},
                        Along::Z);
    };
    // The sections run from tail to nose in rising z and must stay in that order. The top keeps
    // near the belt as far as the cabin's front, then slopes down as the bonnet.
    mesh.Loft({section(-nose, waist, 0.06f), section(0.08f - nose, shape.Belt - 0.02f, 0.1f),
               section(shape.CabinFront, shape.Belt, 0.07f), section(nose - 0.16f, shape.Belt - shape.NoseDrop, 0.14f),
               section(nose, waist, 0.1f)});
    // The arches are cut right through the body, so this block closes them off 0.28 in from either
    // side and hides the view across.
    Matt(mesh, Black).Box({0, (sill + waist) / 2, 0}, {shape.Width - 0.56f, waist - sill - 0.02f, shape.Length - 0.4f});
}

void AddEnds(MeshBuilder& mesh, const CarShape& shape, Color bumpers) {
    const float nose = shape.Length / 2;
    const float lamps = LampHeight(shape);
    const float outer = shape.Width / 2 - 0.27f;
    // Sign(end) points the offsets outwards at both ends. The bumper's outer face lies 0.07 beyond
    // the body, so the plate centred there stands 0.01 proud.
    for (const float end : {nose, -nose}) {
        Matt(mesh, bumpers)
            .BevelBox({0, Sill(shape) + 0.15f, end - Sign(end) * 0.06f}, {shape.Width + 0.04f, 0.17f, 0.26f}, 0.04f);
        Matt(mesh, White).Box({0, Sill(shape) + 0.16f, end + Sign(end) * 0.07f}, {0.4f, 0.1f, 0.02f});
    }
    Matt(mesh, Black).Box({0, lamps - 0.01f, nose}, {shape.Width * 0.42f, 0.13f, 0.03f});
    mesh.BothSides([&] {
        Lit(mesh, Headlight).Box({outer, lamps, nose}, {0.36f, 0.12f, 0.04f});
        Lit(mesh, TailLight.Shaded(0.62f)).Box({outer, lamps, -nose}, {0.4f, 0.12f, 0.04f});
        InPaint(mesh).Box({shape.Width / 2 + 0.04f, shape.Belt + 0.07f, shape.CabinFront - 0.25f},
                          {0.17f, 0.1f, 0.06f});
    });
}

void AddInterior(MeshBuilder& mesh, const CarShape& shape) {
    const float length = shape.CabinFront - shape.CabinBack;
    Matt(mesh, Charcoal)
        .Box({0, shape.Belt - 0.01f, shape.CabinBack + length / 2}, {shape.Width - 0.26f, 0.04f, length - 0.06f});
    // The hull is closed at the belt, so only the part of the seats that shows above it is
    // modelled.
    const Vec3 seat = WithY(shape.Seat(), shape.Belt);
    mesh.BothSides([&] { Matt(mesh, Leather).BevelBox(seat + Vec3(0, 0.08f, -0.26f), {0.42f, 0.34f, 0.12f}, 0.04f); });
    // Left outside BothSides so that there is one steering wheel, in front of the seat that Seat()
    // gives.
    Matt(mesh, Black).Torus(seat + Vec3(0, 0.03f, 0.5f), {0, 0.4f, -1}, 0.16f, 0.02f, 8, 4);
}

void AddCabin(MeshBuilder& mesh, const CarShape& shape) {
    const float base = shape.Width / 2 - 0.09f;
    const float top = base - 0.14f;
    const float length = shape.CabinFront - shape.CabinBack;
    const Vec3 roof = RoofCenter(shape);
    const Vec3 floor{0, shape.Belt - 0.02f, shape.CabinBack + length / 2};
    // The glass is one block. Its top is shifted by the distance from floor centre to roof centre,
    // so front and rear can lean by different amounts.
    mesh.Part(part::Translucent)
        .Paint(Window)
        .TaperedBox(floor, {2 * base, length}, {2 * top, RoofLength(shape)}, shape.Roof - shape.Belt,
                    {0, roof.z - floor.z});
    InPaint(mesh).BevelBox(roof, {2 * top + 0.08f, 0.07f, RoofLength(shape) + 0.1f}, 0.03f);
    mesh.BothSides([&] {
        const auto pillar = [&](float foot, float head, float width) {
            mesh.Beam({base - 0.01f, floor.y, foot}, {top, shape.Roof, head}, {width, width});
        };
        pillar(shape.CabinFront - 0.02f, shape.CabinFront - shape.FrontRake, 0.07f);
        pillar(shape.CabinBack + 0.04f, shape.CabinBack + shape.BackRake + 0.03f, 0.11f);
        // Side pillars stand upright, the first 0.4 behind the seat and then one per metre. A
        // short cabin fails the test at once and gets none.
        for (float z = shape.Seat().z - 0.4f; z > shape.CabinBack + shape.BackRake + 0.4f; z -= 1) pillar(z, z, 0.07f);
    });
}

void AddWindscreen(MeshBuilder& mesh, const CarShape& shape) {
    // The local origin is the foot of the glass, so the tilt pivots there and the lower edge stays
    // on the belt.
    mesh.At({0, shape.Belt, shape.CabinFront - 0.1f}, {-35, 0, 0}, [&] {
        mesh.Part(part::Translucent).Paint(Window).Box({0, 0.2f, 0}, {shape.Width - 0.34f, 0.4f, 0.02f});
        Matt(mesh, Chrome).Box({0, 0.41f, 0}, {shape.Width - 0.3f, 0.035f, 0.04f});
    });
}

/// A band along both sides, between the wheels.
void AddBand(MeshBuilder& mesh, const CarShape& shape, Color color, float height) {
    // The arches reach 0.05 beyond the wheel, so the band stops 0.03 short of them.
    const float length = 2 * (shape.Axle() - shape.WheelRadius - 0.08f);
    Matt(mesh, color).Box({0, Waist(shape) - height / 2, 0}, {shape.Width + 0.012f, height, length});
}

void AddSpoiler(MeshBuilder& mesh, const CarShape& shape) {
    const Vec3 wing{0, shape.Belt + 0.24f, 0.22f - shape.Length / 2};
    Matt(mesh, Black).BevelBox(wing, {shape.Width - 0.1f, 0.05f, 0.36f}, 0.02f);
    // The struts run from the wing down to 0.04 below the belt, which sinks their feet into the
    // lid.
    mesh.BothSides([&] { mesh.Box(wing + Vec3(0.55f, -0.14f, 0.04f), {0.05f, 0.28f, 0.16f}); });
}

void AddCargo(MeshBuilder& mesh, const CarModel& car) {
    const Bounds box = car.CargoBox();
    if (car.Trim == CarTrim::Tarpaulin) {
        Matt(mesh, Khaki.Shaded(0.8f)).BevelBox(box.Center(), box.Size(), 0.25f);
        return;
    }
    (car.Mass > 3000 ? Matt(mesh, White) : InPaint(mesh)).BevelBox(box.Center(), box.Size(), 0.07f);
    Matt(mesh, Slate).Box({0, box.Center().y, box.Min.z}, {0.03f, box.Size().y - 0.2f, 0.02f});
    Matt(mesh, car.Trim == CarTrim::Ambulance ? Green : Orange)
        .Box(WithY(box.Center(), box.Min.y + 0.25f), {box.Size().x + 0.015f, 0.16f, box.Size().z - 0.2f});
    if (car.Trim != CarTrim::Ambulance) return;
    // Two crossing bars run the full width and stand out 0.0075 on both sides, so one pair makes a
    // cross on either flank. They keep the green of the stripe above.
    for (const Vec2 bar : {Vec2(0.5f, 0.16f), Vec2(0.16f, 0.5f)})
        mesh.Box(box.Center() + Vec3(0, 0.17f, 0), {box.Size().x + 0.015f, bar.x, bar.y});
    Lit(mesh, Sky).BevelBox(RoofCenter(car.Shape) + Vec3(0, 0.1f, 0), {1.1f, 0.12f, 0.22f}, 0.03f);
}

// Trims with shapes of their own have a case here; the rest fall to the default, where HasCargo
// decides whether a load box is drawn.
void AddTrim(MeshBuilder& mesh, const CarModel& car) {
    const CarShape& shape = car.Shape;
    const Vec3 roof = RoofCenter(shape);
    const float tail = -shape.Length / 2;
    switch (car.Trim) {
        case CarTrim::Taxi:
            Lit(mesh, LitWindow).TaperedBox(roof, {0.6f, 0.26f}, {0.5f, 0.14f}, 0.2f);
            return AddBand(mesh, shape, Black, 0.1f);
        case CarTrim::Police:
            Matt(mesh, Charcoal).BevelBox(roof + Vec3(0, 0.07f, 0), {1.15f, 0.08f, 0.28f}, 0.02f);
            Matt(mesh, Maroon)
                .Box(roof + Vec3(-0.3f, 0.15f, 0), {0.48f, 0.1f, 0.22f})
                .Paint(Denim)
                .Box(roof + Vec3(0.3f, 0.15f, 0), {0.48f, 0.1f, 0.22f});
            // CarDoorMesh paints police doors white as well, so the band carries on across them.
            return AddBand(mesh, shape, White, 0.4f);
        case CarTrim::Robot:
            Lit(mesh, Electric).Box({0, Waist(shape) - 0.2f, 0}, {shape.Width + 0.02f, 0.04f, 1.8f});
            return AddSpoiler(mesh, shape);
        case CarTrim::Spoiler: return AddSpoiler(mesh, shape);
        case CarTrim::Stripes:
            Matt(mesh, Black).BevelBox({0, shape.Belt + 0.02f, shape.CabinFront + 0.7f}, {0.5f, 0.14f, 0.6f}, 0.04f);
            mesh.BothSides([&] {
                // The roof panel is 0.07 thick, so 0.035 is its top face and the stripe shows
                // 0.004 above it.
                Matt(mesh, White).Box(roof + Vec3(0.16f, 0.035f, 0), {0.18f, 0.008f, RoofLength(shape)});
            });
            return AddBand(mesh, shape, White, 0.07f);
        case CarTrim::RoofRack:
            mesh.BothSides([&] {
                Matt(mesh, Charcoal).Box(roof + Vec3(0.55f, 0.09f, 0), {0.05f, 0.1f, RoofLength(shape) * 0.8f});
            });
            for (const float z : {-0.6f, 0.5f}) mesh.Box(roof + Vec3(0, 0.15f, z), {1.25f, 0.04f, 0.06f});
            return;
        case CarTrim::Vintage:
            mesh.BothSides([&] {
                Matt(mesh, Chrome).Box({shape.Width / 2 + 0.06f, Sill(shape) + 0.04f, 0}, {0.2f, 0.05f, 1.7f});
            });
            mesh.At({0, 0.8f, tail - 0.12f}, {0, 90, 0}, [&] { mesh.Append(*WheelMesh(0.36f, 0.2f, Cream)); });
            // -tail is the nose, so this is the radiator at the front, while the spare wheel above
            // hangs behind the car.
            Matt(mesh, Chrome).BevelBox({0, shape.Belt - 0.25f, -tail}, {0.55f, 0.55f, 0.12f}, 0.04f);
            return;
        case CarTrim::Bed: {
            // For Utility the tail is at -2.55 and the cabin starts at -0.45, so the bed is 2.0
            // long and runs from -2.47 to -0.47.
            const float length = shape.CabinBack - tail - 0.1f;
            const Vec3 bed{0, shape.Belt, tail + 0.08f + length / 2};
            Matt(mesh, Charcoal).Box(bed, {shape.Width - 0.36f, 0.02f, length});
            InPaint(mesh).Box({0, bed.y + 0.06f, tail + 0.1f}, {shape.Width - 0.2f, 0.2f, 0.08f});
            mesh.BothSides([&] { mesh.Box(bed + Vec3(shape.Width / 2 - 0.14f, 0.06f, 0), {0.1f, 0.2f, length}); });
            return;
        }
        default:
            if (car.HasCargo()) AddCargo(mesh, car);
    }
}

// The name joins model and part, so a new kind of mesh needs a suffix of its own.
std::string MeshName(const CarModel& car, const char* part) { return EnumName(car.Model) + part; }

}  // namespace

// The load box runs from the tail to 0.03 inside the cabin's rear, which leaves no gap between
// them. Above a mass of 3000 it towers over the cab: Lorry reaches 2.35 + 0.6 = 2.95, Delivery
// only 2.0 + 0.15 = 2.15.
Bounds CarModel::CargoBox() const {
    const float top = Shape.Roof + (Mass > 3000 ? 0.6f : 0.15f);
    return {{0.03f - Shape.Width / 2, Shape.Belt - 0.15f, 0.03f - Shape.Length / 2},
            {Shape.Width / 2 - 0.03f, top, Shape.CabinBack + 0.03f}};
}

// Throws for a model without a row. The reference points into the static table, so it may be kept.
const CarModel& CarOf(VehicleList model) {
    const auto found = std::ranges::find(Cars, model, &CarModel::Model);
    if (found == std::end(Cars)) throw Error(EnumName(model) + " is not a car");
    return *found;
}

MeshPtr CarBodyMesh(const CarModel& car) {
    return Modelled(MeshName(car, "Body"), [&](MeshBuilder& mesh) {
        AddHull(mesh, car.Shape);
        AddEnds(mesh, car.Shape, car.Trim == CarTrim::Vintage || car.Trim == CarTrim::Stripes ? Chrome : Charcoal);
        AddInterior(mesh, car.Shape);
        (car.Trim == CarTrim::OpenTop ? AddWindscreen : AddCabin)(mesh, car.Shape);
        AddTrim(mesh, car);
    });
}

// The origin is the hinge at the door's front edge and the door extends backwards to -DoorLength,
// so turning its node swings it open.
MeshPtr CarDoorMesh(const CarModel& car, bool right) {
    return Modelled(MeshName(car, right ? "RightDoor" : "LeftDoor"), [&](MeshBuilder& mesh) {
        const float out = right ? 1 : -1;
        const float top = Waist(car.Shape);
        const float bottom = Sill(car.Shape) + 0.05f;
        (car.Trim == CarTrim::Police ? Matt(mesh, White) : InPaint(mesh))
            .Box({0, (top + bottom) / 2, -DoorLength / 2}, {0.05f, top - bottom, DoorLength});
        // Above the waist the body leans inwards, so this strip sits 0.03 further in than the
        // panel below.
        InPaint(mesh).Box({-out * 0.03f, (top + car.Shape.Belt) / 2, -DoorLength / 2},
                          {0.06f, car.Shape.Belt - top, DoorLength});
        Matt(mesh, Chrome).Box({out * 0.03f, top - 0.06f, 0.16f - DoorLength}, {0.03f, 0.03f, 0.16f});
    });
}

// A black slab through the whole body, 0.012 proud on both sides, looks like an opening when a
// door swings away. It stands further out than the 0.006 of AddBand, so a band does not show over
// it. Being 0.01 larger than the door at front, back and foot, it leaves a dark seam round a
// closed one.
MeshPtr CarDoorwaysMesh(const CarModel& car) {
    return Modelled(MeshName(car, "Doorways"), [&](MeshBuilder& mesh) {
        const float top = Waist(car.Shape);
        const float bottom = Sill(car.Shape) + 0.04f;
        Matt(mesh, Black)
            .Box({0, (top + bottom) / 2, car.Shape.Hinge().z - DoorLength / 2},
                 {car.Shape.Width + 0.024f, top - bottom, DoorLength + 0.02f});
    });
}

MeshPtr BrakeLightsMesh(const CarModel& car) {
    return Modelled(MeshName(car, "BrakeLights"), [&](MeshBuilder& mesh) {
        // Repeats the lamp position of AddEnds, so the two must change together. The box is 0.02
        // larger in width, height and depth, which lets it cover the dimmer tail lamp.
        const Vec3 lamp{car.Shape.Width / 2 - 0.27f, LampHeight(car.Shape), -car.Shape.Length / 2};
        mesh.BothSides([&] {
            Lit(mesh, TailLight).Box(lamp, {0.42f, 0.14f, 0.06f});
            // The shell reaches beyond the lamp and adds its colour to what is behind it, which
            // gives a halo.
            mesh.Part(part::Additive).Paint(TailLight.WithAlpha(0.35f)).Ellipsoid(lamp, {0.34f, 0.16f, 0.1f}, 8);
        });
    });
}

}  // namespace content
