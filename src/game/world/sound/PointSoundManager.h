#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

enum class TypeOfSound {
    None = -1,
    Explosion,
    hit,
    CarHit,
    CarHitHuman,
    CarHitCar,
    Klaxon,
    StrongCarHit,
    KickHumen,
    KickCar,
    KickObj,
    NormalLanding,
    HardLanding,
    RopeShoot,
    Mech,
    TransformationMain,
    GetAchievment,
    GetCollectionItem,
    LevelUp
};

/// Plays one-shot sounds at points of the world, on pooled sound objects.
class PointSoundManager : public engine::Component {
public:
    struct AudioClipConfig {
        std::string name{};
        engine::Ref<engine::Node> specificPointSound{};  ///< Empty for the default sound object.
        engine::AudioClipPtr clip{};
        float volume = 1;
        TypeOfSound type = TypeOfSound::None;
    };

    engine::Ref<engine::Node> pointSound;  ///< The default template, with an audio source.
    engine::Ref<engine::Node> SamplePointSound3D;
    float Volume = 1;
    std::vector<AudioClipConfig> AudioClips;

    /// Logs an error and gives none when the scene has none.
    static engine::Ref<PointSoundManager> Instance();

    /// One of the sounds of this kind, at random.
    void PlaySoundAtPoint(engine::Vec3 position, TypeOfSound type);
    void PlaySoundAtPoint(engine::Vec3 position, engine::AudioClipPtr clip, float soundVolume = 1);
    void PlaySoundAtPoint(engine::Vec3 position, const std::string& soundName);
    void PlayCustomClipAtPoint(engine::Vec3 position, engine::AudioClipPtr clip, engine::Ref<engine::Node> prefab = {});
    void Play3DSoundOnPoint(engine::Vec3 position, engine::AudioClipPtr clip);

    /// Early, so that others can play a sound as they are created.
    int CallOrder() const override { return -10; }
    void OnCreate() override;

private:
    void PlaySound(engine::AudioClipPtr clip, engine::Vec3 position, float volume, engine::Ref<engine::Node> prefab);

    float currentVolume = 1;
};

}  // namespace game
