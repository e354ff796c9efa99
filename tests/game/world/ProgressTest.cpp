/*
 * Checks what the profile keeps of achievements and collected masks, and how many dropped pickups
 * may lie about. Load builds the same small world each time, so whatever differs after a second
 * Load comes from the stored profile. Tests that need damaged data store it before loading,
 * because the world reads it while starting.
 */
#include "WorldTest.h"
#include "game/core/BaseProfile.h"
#include "game/world/achievements/AchievementKinds.h"
#include "game/world/pickups/ObjectRespawner.h"
#include "game/world/pickups/PickUp.h"

using namespace engine;
using namespace game;

namespace {

class ProgressTest : public WorldTest {
public:
    /// With a purchase achievement and three masks to find.
    void Load() {
        LoadWorld([](Ref<Node> root) {
            root->AddChild("Shopper")->Add<GetStoreAchievement>()->achievementName = "Shopper";
            root->AddChild("Masks")->Add<GetVantorCollectionAchievement>()->achievementName = "Masks";
            const auto mask = Idle<CollectionPickup>("Mask");
            mask->CollectionType = CollectionTypes::HeroMask;
            const Ref<Node> container = root->AddChild("Collectibles");
            for (int i = 0; i < 3; ++i)
                container->AddChild("Point")->Add<ObjectRespawner>()->ObjectPrefab = mask->GetNode();
            root->Add<CollectionPickUpsManager>()->collectionsContainer = container;
            root->Add<PickUpManager>()->Pickups = {Idle<MoneyPickup>("Money")->GetNode()};
        });
    }

    /// A pickup that does not look for a sector grid.
    template <class T>
    static Ref<T> Idle(const std::string& name) {
        const auto pickup = TemplateWith<T>(name);
        pickup->SetEnabled(false);
        return pickup;
    }

    // The index follows the order in which Load adds them: 0 is the shopper, 1 the masks. The
    // result is a copy, so it does not follow later progress.
    static SaveLoadAchievmentStruct Record(std::size_t index) { return Hub()->allAchievements.at(index)->achiveParams; }
};

TEST_F(ProgressTest, ItSurvivesAReloadButNotAFullReset) {
    Load();
    Hub()->Event.GetShopEvent();
    Scenes::Find<CollectionPickup>()->TakePickUp();

    Load();
    EXPECT_EQ(Record(0).achiveCounter, 1);
    EXPECT_EQ(Record(1).achiveCounter, 1);
    // The target is the number of points in the container, and the mask already taken does not
    // respawn, which leaves two.
    EXPECT_EQ(Record(1).achiveTarget, 3);
    EXPECT_EQ(Scenes::FindAll<CollectionPickup>().size(), 2u);

    BaseProfile::ClearBaseProfileWithoutSystemSettingsWhithAchiv();
    Load();
    EXPECT_EQ(Record(0).achiveCounter, 0);
    EXPECT_EQ(Scenes::FindAll<CollectionPickup>().size(), 3u);
}

TEST_F(ProgressTest, DamagedRecordsStartAfresh) {
    // One record has the wrong type and the other holds two flags for three masks. Both must be
    // ignored: the shopper returns to its target of 10, and no mask counts as taken.
    BaseProfile::StoreValue(std::string("nonsense"), "Shopper");
    BaseProfile::StoreArray(std::vector<bool>{true, true}, "Collections");
    Load();
    EXPECT_EQ(Record(0).achiveTarget, 10);
    EXPECT_EQ(Scenes::FindAll<CollectionPickup>().size(), 3u);
}

TEST_F(ProgressTest, TheOldestDropMakesRoomForTheTwentyFirst) {
    Load();
    // Makes 21 drops at x = 0 to 20. The limit of 20 removes the first, so no remaining pickup
    // lies at x = 0.
    for (int i = 0; i <= 20; ++i) PickUpManager::Instance()->GenerateMoneyOnPoint({float(i), 0, 0});
    const auto lying = Scenes::FindAll<MoneyPickup>();
    EXPECT_EQ(lying.size(), 20u);
    for (const auto& pickup : lying) EXPECT_GT(pickup->GetNode()->Position().x, 0);
}

}  // namespace
