#pragma once

namespace game {

/// Implemented by components on the root of a pooled object.
class IInitable {
public:
    virtual ~IInitable() = default;

    /// Each time the object is taken, once it is active.
    virtual void Init() = 0;
    /// Each time it is returned, once it is inactive.
    virtual void DeInit() = 0;
};

}  // namespace game
