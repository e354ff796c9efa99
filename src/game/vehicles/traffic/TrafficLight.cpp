/*
 * Works out the due signal from the clock at each step and swaps the visible objects only when it
 * changes, so the shown colour is all that a light remembers. OnCreate hides the objects of every
 * listed signal first, because later steps touch just the old and the new one. The generator fills
 * a scene with lights, at crossings or in place of placeholder nodes, and either way empties and
 * refills the same container.
 */
#include "game/vehicles/traffic/TrafficLight.h"

#include "engine/physics/Collider.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "game/core/Layers.h"
#include "game/vehicles/traffic/RoadNode.h"
#include "game/world/Gizmos.h"

using namespace engine;

namespace game {

namespace {

constexpr char ContainerName[] = "Traffic Lights";

Ref<Node> InitTrafficLightsContainer() {
    const Ref<Node> container = Scenes::FindNode(ContainerName);
    if (!container) return Node::Create(ContainerName);
    for (const Ref<Node>& child : container->Children()) DestroyNow(child);
    return container;
}

// Depth first, a parent before its children, and inside matches too. The order matters, since
// lights take turns with RedFirst along this list.
void CollectNamed(const std::vector<Ref<Node>>& nodes, const std::string& name, std::vector<Ref<Node>>& found) {
    for (const Ref<Node>& node : nodes) {
        if (node->Name() == name) found.push_back(node);
        CollectNamed(node->Children(), name, found);
    }
}

}  // namespace

void TrafficLight::OnCreate() {
    for (const LightObjects& signal : LightAndObjects) SetLightObjectsStatus(signal.TrafficLight, false);
}

void TrafficLight::SetLightObjectsStatus(TrafficLightColor color, bool on) const {
    const auto signal = std::ranges::find(LightAndObjects, color, &LightObjects::TrafficLight);
    if (signal == LightAndObjects.end()) return;
    for (const Ref<Node>& object : signal->Objects) {
        if (object) object->SetActive(on);
    }
}

// With red 10, yellow 2 and green 10 seconds, one sweep takes 5 + 2 + 5 = 12. With RedFirst, red
// shows until 5, yellow until 7, green through the turn at 12 until 17, yellow until 19, then red
// again.
TrafficLightColor TrafficLight::ColorAt(float time) const {
    // The clock sweeps through the signals and back. Each end signal is met twice in a row, so it counts half.
    const auto sweepTime = [this](const LightObjects& signal) {
        const bool atEnd = &signal == &LightAndObjects.front() || &signal == &LightAndObjects.back();
        return atEnd ? signal.ActiveTime / 2 : signal.ActiveTime;
    };
    float cycleTime = 0;
    for (const LightObjects& signal : LightAndObjects) cycleTime += sweepTime(signal);
    // Also catches an empty list, so back() below has an element to return.
    if (cycleTime <= 0) return TrafficLightColor::None;

    // Without RedFirst the light starts at the far end of the sweep. In the example its phase is
    // 12 - t at first, so it shows green until 5 and yellow until 7, along with the other street.
    float phase = PingPong(RedFirst ? time : time + cycleTime, cycleTime);
    for (const LightObjects& signal : LightAndObjects) {
        phase -= sweepTime(signal);
        if (phase < 0) return signal.TrafficLight;
    }
    // Reached at the turn itself, where the phase equals cycleTime and the last subtraction leaves
    // 0, not less.
    return LightAndObjects.back().TrafficLight;
}

void TrafficLight::OnStep() {
    if (IsDebug) DrawObstacles();
    const TrafficLightColor due = ColorAt(Time::Now());
    if (due == currentTrafficLight) return;
    // Off comes before on, so an object listed under both signals ends up shown.
    SetLightObjectsStatus(std::exchange(currentTrafficLight, due), false);
    SetLightObjectsStatus(due, true);
}

void TrafficLight::DrawObstacles() const {
    const Color tint = currentTrafficLight == TrafficLightColor::Red     ? colors::Red
                       : currentTrafficLight == TrafficLightColor::Green ? colors::Green
                                                                         : colors::Yellow;
    for (const auto& box : GetNode()->GetAllInChildren<BoxCollider>(Inactive::Include)) {
        const Ref<Node> node = box->GetNode();
        if (node->Layer() != layers::TrafficPseudoObstacles) continue;
        OutlineBox(node->PointToWorld(box->Center()), box->Size() * node->Scale(), node->Rotation(), tint);
    }
}

void TrafficLightsGenerator::GenerateTrafficLightsPacks() const {
    // Checked before the container is fetched, because fetching it destroys the lights in it.
    if (!VehicleNodesContainer) throw Error("Vehicle nodes container not found!");
    const Ref<Node> container = InitTrafficLightsContainer();
    for (const Ref<RoadNode>& crossing : VehicleNodesContainer->GetAllInChildren<RoadNode>()) {
        if (crossing->NodeLinks.size() <= 2) continue;
        const Ref<Node> pack = crossing->NodeLinks.size() == 3 ? TripleTrafficLights : FourthTrafficLights;
        Spawn(pack, crossing->GetNode()->Position(), Quat{}, container)
            ->SetName(crossing->GetNode()->Name() + "_" + pack->Name());
    }
}

void TrafficLightsGenerator::GenerateTrafficLightsOnWorkpiece() const {
    // Emptied before the search, since each light holds a node named like the placeholders, and
    // those of an earlier run would be collected as well.
    const Ref<Node> container = InitTrafficLightsContainer();
    std::vector<Ref<Node>> placeholders;
    CollectNamed(Scenes::Roots(), WorkpieceName, placeholders);
    for (bool redFirst = false; const Ref<Node>& placeholder : placeholders) {
        const Ref<Node> light = Spawn(ConfigurateWorkpiecePrefab, container);
        light->GetInChildren<TrafficLight>()->RedFirst = std::exchange(redFirst, !redFirst);
        const Ref<Node> anchor = light->FindDescendant(WorkpieceName);
        // Turns the whole light until its anchor has the placeholder's rotation. This shifts the
        // anchor, so the move below must come after it and read the position anew.
        light->SetRotation(placeholder->Rotation() * Inverse(anchor->Rotation()) * light->Rotation());
        light->Move(placeholder->Position() - anchor->Position());
        placeholder->SetActive(false);
    }
}

void TrafficLightsGenerator::ClearTrafficLightsLinks() {
    for (const Ref<TrafficLight>& light : Scenes::FindAll<TrafficLight>(Inactive::Include)) {
        for (auto& signal : light->LightAndObjects) std::erase(signal.Objects, nullptr);
    }
}

}  // namespace game
