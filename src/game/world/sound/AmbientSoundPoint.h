#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

/// A sphere or box whose looping sounds fade in and out as the hero comes and goes. A zone below it takes over from it.
/// The sounds' objects go under the child "AudioSorses" of the tree's root.
class AmbientSoundPoint : public engine::Component {
public:
    enum class ZoneType { Sphere, Box };

    struct AmbientPoint {
        std::string Name{};
        engine::AudioClipPtr AmbientSound{};
        float MaxVolume = 1;
        float MinVolume = 0;

        engine::Ref<engine::AudioSource> AudioSource{};
        float CurrentVolume = 0;
    };

    ZoneType CurrZoneType = ZoneType::Sphere;
    float SwitchingDistance = 10;                  ///< Metres; a box takes the mean of its sides.
    engine::Vec3 BoxRect{};                        ///< Metres.
    engine::Ref<engine::Node> AmbiantPointPrefab;  ///< A template with a looping source.
    std::vector<AmbientPoint> AmbientPoints;
    bool ShowGizmos = false;
    engine::Color GizmosColor = engine::colors::Cyan;

    bool IsPlaing = false;

    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;

private:
    void Init();
    engine::Routine Detect();
    void StartSounds();
    void StopSounds();
    /// Tells whether any point has arrived.
    bool Fade(bool down);
    void DrawGizmos() const;

    std::vector<engine::Ref<AmbientSoundPoint>> nestedZones;
    engine::Ref<engine::BoxCollider> boxTrigger;
    float currentVolume = 1;
    bool inited = false;
    bool muting = false;
    bool stopping = false;  ///< The hero has left the box, and the sounds are dying away.
};

}  // namespace game
