#pragma once

#include "game/input/VirtualInputRegistry.h"

namespace game {

enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

/// The one or two axes that a stick or a pad owns while it is enabled.
class AxisPair {
public:
    void Create(AxisOption option, const std::string& horizontalName, const std::string& verticalName);
    void Remove();
    void Update(engine::Vec2 value);
    /// Takes `free` along the owned axes and `fixed` along the other.
    engine::Vec3 Constrain(engine::Vec2 free, engine::Vec2 fixed) const;

private:
    VirtualAxisPtr horizontal;
    VirtualAxisPtr vertical;
};

}  // namespace game
