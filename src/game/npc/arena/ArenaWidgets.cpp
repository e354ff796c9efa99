/*
 * Ties small interface controls to the arena's state. The slider writes to the stored player
 * number and is refreshed from it, the counter rewrites its text whenever either of its numbers is
 * set, and the countdown works out the time left anew each frame from the ship's position and
 * speed.
 */
#include "game/npc/arena/ArenaWidgets.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"

using namespace engine;

namespace game {

void StartQuantityEnemiesSlider::OnCreate() {
    // Registered before Refresh, which finds the widget through SceneInstance.
    SceneInstance<StartQuantityEnemiesSlider>::Set(this);
    GetNode()->Get<ui::Slider>()->Changed.Subscribe(this, &StartQuantityEnemiesSlider::ChangeQuantity);
    Refresh();
}

void StartQuantityEnemiesSlider::Refresh() {
    const auto widget = SceneInstance<StartQuantityEnemiesSlider>::Get();
    if (widget) widget->GetNode()->Get<ui::Slider>()->SetValue(float(GameplayFlowManager::StartQuantityPlayers()));
}

void StartQuantityEnemiesSlider::ChangeQuantity(float quantity) {
    // The fraction is dropped, so 73.9 stores 73. The setter then calls Refresh, which puts the
    // stored number back on the slider.
    GameplayFlowManager::SetStartQuantityPlayers(TruncateToInt(quantity));
}

Ref<AliveCounter> AliveCounter::Instance() { return SceneInstance<AliveCounter>::Require("AliveCounter"); }

void AliveCounter::OnCreate() {
    if (!SceneInstance<AliveCounter>::Get()) SceneInstance<AliveCounter>::Set(this);
}

void AliveCounter::ChangeAliveCount(int curCount) {
    alive = curCount;
    Show();
}

void AliveCounter::ChangePlayerKillsCount(int curCount) {
    kills = curCount;
    Show();
}

void AliveCounter::Show() const {
    GetNode()->Get<ui::Text>()->Content = fmt::format("{}{}   you killed {}", text, alive, kills);
}

void MiddleCountdown::OnFrame() {
    constexpr float NowWithin = 1;  // Seconds either side; a jump then comes down some 30 m from the middle.
    const auto match = GameplayFlowManager::Instance();
    if (!match || !match->DropShip || !match->Zone || match->DropShip->FlightVelocity <= 0) return;
    const Ref<Node> ship = match->DropShip->GetNode();
    const Vec3 ahead = match->Zone->StartZoneCenter - ship->Position();
    // Measures the way along the course, leaving out any sideways offset: 300 m ahead at 50 m/s
    // gives 6. The result turns negative once the middle is behind.
    const float seconds = Dot(Flat(ahead), Normalized(Flat(ship->Forward()))) / match->DropShip->FlightVelocity;
    auto& text = GetNode()->Get<ui::Text>()->Content;
    if (seconds > NowWithin) {
        // Rounded up, 1.2 s reads as 2, the smallest number this branch can show.
        text = fmt::format(fmt::runtime(Coming), TruncateToInt(std::ceil(seconds)));
    } else {
        text = seconds >= -NowWithin ? Now : Past;
    }
}

}  // namespace game
