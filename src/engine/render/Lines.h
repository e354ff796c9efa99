#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// A strip that turns toward the camera, with its width and colour running from one end to the other.
class Ribbon : public Renderer {
public:
    float StartWidth = 0.1f;  ///< Metres.
    float EndWidth = 0.1f;
    /// Pixels of the picture: however far a stretch of it lies, it is drawn no narrower than this.
    float MinPixels = 0;
    Color StartColor = colors::White;
    Color EndColor = colors::White;

    Bounds WorldBounds() const override;
    void Submit(render::DrawList& list) const override;

protected:
    /// The world points that it runs through, as they are drawn.
    virtual std::vector<Vec3> Path() const = 0;
};

class LineRenderer final : public Ribbon {
public:
    std::vector<Vec3> Points;
    bool InWorldSpace = true;
    bool Closed = false;

private:
    std::vector<Vec3> Path() const override;
};

/// The path that its node took lately, starting at the node. Disabling it clears it.
class TrailRenderer final : public Ribbon {
public:
    float Lifetime = 1;       ///< Seconds.
    float MinSpacing = 0.1f;  ///< Metres between points.
    bool Emitting = true;

    void Clear();

    void OnAfterAnimation() override;
    void OnDisable() override;

private:
    struct Mark {
        Vec3 Position;
        float Time;
    };

    std::vector<Vec3> Path() const override;

    Transient<std::vector<Mark>> marks;  ///< Oldest first.
};

/// A jagged electric arc. Each end is a node plus an offset, or a bare world position when its node is empty.
class BoltRenderer final : public Ribbon {
public:
    Ref<Node> StartNode;
    Vec3 StartPosition{};
    Ref<Node> EndNode;
    Vec3 EndPosition{};
    bool Manual = false;     ///< Shows only after `Flash`; otherwise it strikes again and again.
    float Duration = 0.08f;  ///< Seconds that one shape lasts.
    float Chaos = 0.12f;     ///< How far it strays, as a share of its length.

    void Flash();
    bool IsShowing() const;

private:
    std::vector<Vec3> Path() const override;

    float flashedAt = -Infinity;
};

}  // namespace engine
