#pragma once

#include <vector>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace game {

class ObjectRespawner;

enum class CollectionTypes { Vantor, Zephyrin, Quellin, Cloak, HeroMask, SamuraiSwords };
ENGINE_ENUM_MEMBERS(CollectionTypes, Vantor, Zephyrin, Quellin, Cloak, HeroMask, SamuraiSwords)

/// Remembers which collectibles were found, and reports a kind that is complete.
class CollectionPickUpsManager : public engine::Component {
public:
    /// Holds the collectibles' respawn points. Their order is the stored format.
    engine::Ref<engine::Node> collectionsContainer;
    bool restart = false;  ///< Forgets all finds at every start.

    engine::Event<> OnManagerInitAction;
    engine::Event<CollectionTypes> OnElementTakenEvent;

    /// Empty when the scene has none.
    static engine::Ref<CollectionPickUpsManager> Instance();

    int TotalAmmount(CollectionTypes type) const;
    /// How many of them were found.
    int CountAmmount(CollectionTypes type) const;

    void OnPickupCreate(engine::Ref<ObjectRespawner> respawner, engine::Ref<engine::Node> object);
    void ElementWasTaken(engine::Ref<engine::Node> object);
    void SaveCollections() const;
    /// Stored flags that do not fit the points are replaced by fresh ones.
    void LoadCollections();
    /// Stores every collectible as not found.
    void ResetCollections() const;

    /// After the event hub, whose achievements listen to it.
    int CallOrder() const override { return 5; }
    void OnCreate() override;

private:
    struct Point {
        engine::Ref<ObjectRespawner> Respawner;
        engine::Ref<engine::Node> LiveObject{};
        bool Taken = false;

        bool IsOf(CollectionTypes type) const;
    };

    std::vector<Point> points;
};

}  // namespace game
