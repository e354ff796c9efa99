/*
 * Binds widgets to the player's values: the base subscribes to one value and passes each change to
 * Display, which the subclasses turn into text, a slider, a badge or a visible node.
 */
#include "game/frontend/hud/PlayerInfoDisplays.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/player/stats/LevelManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemBonus.h"

using namespace engine;

namespace game {

void PlayerInfoDisplayBase::OnCreate() {
    const auto values = PlayerInfoManager::Instance();
    values->AddOnValueChangedEvent(GetInfoType(), this, [this](int value) { Display(value); });
    // The subscription reports changes, so the present value is shown by hand.
    Display(values->GetInfoValue(GetInfoType()));
}

void PlayerIntInfoDisplay::Display(int value) {
    if (TextLink) TextLink->Content = BeforeText + std::to_string(value);
}

void PlayerExperienceDisplay::Display(int value) {
    const int needed = LevelManager::Instance()->ExpForNextLevel;
    // A need of 0 leaves the right side blank: 150 reads "150/".
    if (TextLink) TextLink->Content = fmt::format("{}/{}", value, needed == 0 ? "" : std::to_string(needed));
    if (!SliderLink) return;
    SliderLink->SetMax(static_cast<float>(needed));
    SliderLink->SetValue(static_cast<float>(value));
}

void PlayerVipLevelDisplay::Display(int value) {
    const auto shop = SceneInstance<ShopManager>::Get();
    // The shop may be absent at creation; OnStart then displays the level again.
    if (value <= 0 || !shop) return;
    const auto badge = shop->GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus, {BonusTypes::VIP, value}).Item;
    if (badge) ImageLink->Picture = badge->ShopVariables.ItemIcon;
}

// Depends on the subscription rather than on frames, so a hidden node can be shown again.
void LevelUpedButton::Display(int value) { GetNode()->SetActive(value > 0); }

}  // namespace game
