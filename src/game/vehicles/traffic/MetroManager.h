#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

class CutsceneManager;
class MetroMarkForMiniMap;

/// A station. Its trigger reaches down the stairs.
class Metro : public engine::Component {
public:
    engine::Ref<engine::Node> EnterPoint;  ///< Where the hero arrives.
    engine::Ref<CutsceneManager> MainEnterCutsceneManager;
    engine::Ref<CutsceneManager> MainExitCutsceneManager;
    engine::Ref<MetroMarkForMiniMap> MetroMark;  ///< Looked up among the children when empty.

    /// Plays the way in.
    void EnterInMetro(std::function<void()> onInside);
    /// Brings the hero here and plays the way out.
    void ExitFromMetro();

    void OnStart() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

/// Fast travel between the stations.
class MetroManager : public engine::Component {
public:
    bool InMetro = false;  ///< From the start of the way in to the end of the way out.
    engine::Ref<Metro> CurrentMetro;
    engine::Ref<Metro> TerminusMetro;
    std::vector<engine::Ref<Metro>> Metros;

    /// Throws when the scene has none.
    static engine::Ref<MetroManager> Instance();

    void RegisterMetro(engine::Ref<Metro> station);
    /// Whether the get-in button could start the way in at the current station now: the hero stands there on his own
    /// feet, on the ground. Its button is up only while this holds.
    bool HeroCanWalkIn() const;
    /// The get-in button's action: the way in at the current station, while the hero can walk in.
    void GetInMetro();
    /// The way in at the current station, however the hero came there; nothing while he is already in.
    void PlayWayIn();
    void SetTerminus(engine::Ref<Metro> station) { TerminusMetro = station; }
    void TakeTheSubway();
    /// Back out at the current station.
    void ExitMetro();
    /// Shakes off the police, unless the hero is badly wanted.
    static void ChangePoliceRelationOnEnter();

    void OnCreate() override;
    void OnStep() override { slowUpdateProc.ProceedOnFixedUpdate(); }
    /// Late in the frame, so that a hero thrown off his feet in it never sees the button.
    void OnAfterAnimation() override { HideButtonIfUnusable(); }

private:
    void HideButtonIfFar() const;
    void HideButtonIfUnusable() const;

    SlowUpdateProc slowUpdateProc;
};

}  // namespace game
