#pragma once

#include <span>

#include "engine/base/OrderedMap.h"
#include "game/shop/items/GameItem.h"

namespace game {

/// The catalogue: every item on an active node below this one, by id.
class ItemsManager : public engine::Component {
public:
    using ItemMap = engine::OrderedMap<int, engine::Ref<GameItem>>;

    bool ShowDebug = false;

    ItemMap Items;

    /// Empty when the scene has none.
    static engine::Ref<ItemsManager> Instance();

    /// Assembles the catalogue, once.
    void Init();
    const ItemMap& AssembleGameitems();
    /// An item whose id is taken gets a new one, which does not last beyond this run.
    bool AddItem(engine::Ref<GameItem> item);
    static int GenerateID(engine::Ref<GameItem> item);
    /// Empty for an unknown id.
    engine::Ref<GameItem> GetItem(int id) const;

    /// The same from the scene's catalogue, if it has one. Id 0 stands for no item.
    static engine::Ref<GameItem> Find(int id);

    /// For authoring: gives each item the picture that is named like it, apart from "PreviewImg".
    static void FixLinks(std::span<const engine::Ref<GameItem>> items, std::span<const engine::SpritePtr> pictures);

    void OnCreate() override;

private:
    bool inited = false;
};

}  // namespace game
