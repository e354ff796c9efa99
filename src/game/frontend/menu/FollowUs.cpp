/*
 * Opens a page and pays the bonus once per profile, with one stored flag shared by all links.
 */
#include "game/frontend/menu/FollowUs.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Graphic.h"
#include "game/core/BaseProfile.h"
#include "game/player/stats/PlayerInfoManager.h"

using namespace engine;

namespace game {

namespace {
constexpr char BonusKey[] = "SocialBonus";

bool BonusUsed() { return BaseProfile::ResolveValue(BonusKey, false); }
}  // namespace

void FollowUs::OpenPage(const std::string& link) {
    Platform::OpenLink(link);
    if (!BonusUsed()) {
        BaseProfile::StoreValue(true, BonusKey);
        PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::Money, bonus);
    }
    // Refreshed after the flag is stored, so the offer disappears with the first press.
    ChangeText();
}

// The amount is written out, so changing the bonus means changing this text too.
void FollowUs::ChangeText() { bonusText->Content = BonusUsed() ? "follow us" : "follow us to get bonuses 2000"; }

}  // namespace game
