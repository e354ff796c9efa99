/*
 * Runs the cycle of daily bonuses, whose position and last payout day are kept in the profile.
 * Init loads both when the component is created, and OnStart opens the panel if a new day has
 * come. A click on a list button goes through SelectBonusUIButton to ShowBonusInfo, which fills
 * the lines from a pool. ProceedCurrentBonus pays, advances the index, stores the new state and
 * hides the panel.
 */
#include "game/shop/bonuses/DailyBonusesManager.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ShopManager.h"
#include "game/world/PooledLines.h"

using namespace engine;

namespace game {

namespace {

constexpr char CurrentBonusIndexKey[] = "BonusIndex";
constexpr char BonusReceivingTimeKey[] = "BonusReceiving";
constexpr Vec3 SelectedScale{1.3f, 1.3f, 1};

}  // namespace

void DailyBonusUIButton::OnClick() { DailyBonusesManager::Instance()->SelectBonusUIButton(this); }

Ref<DailyBonusesManager> DailyBonusesManager::Instance() { return SceneInstance<DailyBonusesManager>::GetOrFind(); }

void DailyBonusesManager::Init() {
    if (std::exchange(inited, true)) return;
    currentBonusIndex = BaseProfile::ResolveValue(CurrentBonusIndexKey, 0);
    // A stored index may no longer fit the list: 6 with five bonuses starts again at 0.
    if (currentBonusIndex < 0 || currentBonusIndex >= std::ssize(Bonuses)) currentBonusIndex = 0;
    bonusReceivingTime = BaseProfile::ResolveValue(BonusReceivingTimeKey, std::int64_t(0));
}

bool DailyBonusesManager::SomeBonusAvailable() const { return TimeManager::AnotherDay(bonusReceivingTime); }

void DailyBonusesManager::OnStart() {
    if (SomeBonusAvailable()) ShowBonusesPanel();
}

// With no bonuses the panel stays closed, since there would be no current one to select or pay.
void DailyBonusesManager::ShowBonusesPanel() {
    if (Bonuses.empty()) return;
    BonusListRect->GetNode()->Parent()->SetActive(true);
    const Ref<Node> list = BonusListRect->Content->GetNode();
    // The old buttons must be gone before new ones are spawned into the same list.
    for (const Ref<Node>& old : list->Children()) DestroyNow(old);
    for (int i = 0; i < std::ssize(Bonuses); ++i) {
        const auto button = Spawn(EmptyBonus, list)->Get<DailyBonusUIButton>();
        button->GetNode()->SetLocalScale(Vec3(1));
        button->BonusID = i;
        // With a current index of 2, buttons 0 and 1 show the received icon, and button 2 is
        // selected.
        button->Image->Picture = i < currentBonusIndex ? Bonuses[i].ReceivedIcon : Bonuses[i].Icon;
        if (i == currentBonusIndex) SelectBonusUIButton(button);
    }
}

void DailyBonusesManager::HideBonusesPanel() { BonusListRect->GetNode()->Parent()->SetActive(false); }

void DailyBonusesManager::SelectBonusUIButton(Ref<DailyBonusUIButton> button) {
    // Shrinking comes before enlarging, so a second click on the selected button leaves it
    // enlarged.
    if (currentSelected) currentSelected->GetNode()->SetLocalScale(Vec3(1));
    currentSelected = button;
    button->GetNode()->SetLocalScale(SelectedScale);
    ShowBonusInfo(button->BonusID);
}

// Each bonus can be looked at, but the button for claiming appears just for the current one. Parts
// that are zero or empty get no line.
void DailyBonusesManager::ShowBonusInfo(int index) {
    const DailyBonus& bonus = Bonuses.at(index);
    const ShopIcons& icons = ShopManager::Instance()->ShopIcons;
    ReturnPooledLines(ContentContainer);
    if (bonus.Gems > 0) AddLine(fmt::format("Gems: {}", bonus.Gems), icons.Gems);
    if (bonus.Money > 0) AddLine(fmt::format("Money: {}", bonus.Money), icons.Money);
    if (bonus.Item) AddLine(bonus.Item->ShopVariables.Name, bonus.Item->ShopVariables.ItemIcon);
    GetBonusButton->SetActive(index == currentBonusIndex);
}

void DailyBonusesManager::AddLine(std::string text, SpritePtr icon) {
    // A pooled line may still hold its earlier content, so both the text and the icon are set each
    // time.
    const auto line = AddPooledLine(InfoPrimitivePrefab, ContentContainer)->Get<BonusInfoPrimitive>();
    line->InfoText->Content = std::move(text);
    line->IconImage->Picture = std::move(icon);
}

void DailyBonusesManager::ProceedCurrentBonus() {
    const DailyBonus& bonus = Bonuses.at(currentBonusIndex);
    PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::Money, bonus.Money);
    PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::Gems, bonus.Gems);
    if (bonus.Item) ShopManager::Instance()->Give(bonus.Item);

    // After the last bonus the cycle wraps: with seven bonuses, index 6 is followed by 0.
    currentBonusIndex = (currentBonusIndex + 1) % int(Bonuses.size());
    // The midnight that began today is stored, not the moment of payout, so the wait goes by
    // calendar days. After a claim at 23:50 the next bonus is due once midnight has passed.
    bonusReceivingTime = WallClock::LocalMidnight(WallClock::Now());
    BaseProfile::StoreValue(currentBonusIndex, CurrentBonusIndexKey);
    BaseProfile::StoreValue(bonusReceivingTime, BonusReceivingTimeKey);
    HideBonusesPanel();
}

}  // namespace game
