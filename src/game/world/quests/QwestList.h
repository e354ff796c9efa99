#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"

namespace game {

class Qwest;

/// Owns a set of quests and their tasks, which link to each other by weak handles.
class QwestList {
public:
    std::vector<engine::Ref<Qwest>> Qwests;  ///< Parents before their follow-ups.

    /// Throws for a text that is not a playable list.
    static QwestList FromJson(const std::string& text);
    std::string ToJson() const;

    /// A quest or task that lives as long as the list.
    template <class T>
    engine::Ref<T> Make() {
        auto object = std::make_unique<T>();
        const engine::Ref<T> made = object.get();
        objects.push_back(std::move(object));
        return made;
    }

private:
    std::vector<std::unique_ptr<engine::Tracked>> objects;
};

}  // namespace game
