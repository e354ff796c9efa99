#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace game {

enum class QualityLvls { Low, Mid, High, Ultra };

/// The stored graphics settings: quality level, view distance with its fog, and traffic caps. It applies them as its
/// scene starts. Without `applyNow` a change waits for that.
class QualityManager : public engine::Component {
public:
    // The bounds of the traffic caps.
    static constexpr int MinCap = 3;
    static constexpr int MaxCap = 10;

    /// Throws when the scene has none.
    static engine::Ref<QualityManager> Instance();
    /// Raised after every change of quality.
    static engine::Event<>& UpdateQuality();

    /// The engine's level.
    static int QualityLevel();
    static QualityLvls QualityLvl();
    /// Metres.
    static int FarClipPlane();
    static void SetFarClipPlane(int distance);
    /// Whether the lowest level holds both caps at their least, as it does while it lasts.
    static bool TrafficHeldDown();
    static int CountVehicles();
    static int CountPedestrians();
    /// These store the cap within 3..10, and hand it to the running traffic as it is.
    static void SetCountVehicles(int count);
    static void SetCountPedestrians(int count);

    static void ChangeQuality(QualityLvls level, bool applyNow);
    /// An unknown level counts as the lowest.
    static void ChangeQuality(int level, bool applyNow);
    static void SetQuality(int level, int distance, bool applyNow);
    static void ChangeCameraCliping(float distance);
    static void ChangeFog(bool disable = false);
    /// The lowest level hands the smallest caps to the traffic without storing them; the others hand the stored ones.
    static void ChangeTrafficDensity(int level);

    void OnCreate() override;
    void OnStart() override;
};

/// Selects one quality level, and shows whether it is the chosen one.
class QualityButton : public engine::Component {
public:
    QualityLvls QualityLvl = QualityLvls::Low;
    bool ApplyNow = true;
    engine::Ref<engine::Node> OnStateObject;
    engine::Ref<engine::Node> OffStateObject;

    void SetQualityLvl() { QualityManager::ChangeQuality(QualityLvl, ApplyNow); }

    void OnCreate() override;
    void OnEnable() override { UpdateState(); }

private:
    void UpdateState();
};

/// The view distance, on the slider at or below its node.
class QualitySlider : public engine::Component {
public:
    bool ApplyNow = true;

    /// The slider's action.
    void ChangeValue(float value);

    void OnCreate() override;
    void OnEnable() override { UpdateSlider(); }

private:
    void UpdateSlider();

    engine::Ref<engine::ui::Slider> slider;
};

}  // namespace game
