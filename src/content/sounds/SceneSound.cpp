/*
 * Sets up the sound of a scene. A table pairs kinds of game events with synthesised clips and
 * volumes, and AddSound copies it into the point sound manager. It also calls AddMusicPlayer, so a
 * scene needs only one of the two.
 */
#include "content/sounds/SceneSound.h"

#include "content/sounds/Music.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "game/world/sound/BackgroundMusic.h"
#include "game/world/sound/PointSoundManager.h"
#include "game/world/sound/SoundControllers.h"

using namespace engine;

namespace content {
namespace {

using Kind = game::TypeOfSound;

struct PointSound {
    Kind Type;
    Sound Effect;
    float Volume = 1;
};

// Several kinds may share an effect and differ in volume: CarHit plays the same crash as
// CarHitCar, at 0.6 of its volume.
constexpr PointSound PointSounds[] = {
    {Kind::Explosion, Sound::Explosion},
    {Kind::hit, Sound::Punch},
    {Kind::CarHit, Sound::Crash, 0.6f},
    {Kind::CarHitHuman, Sound::Thump},
    {Kind::CarHitCar, Sound::Crash},
    {Kind::Klaxon, Sound::Horn, 0.5f},
    {Kind::StrongCarHit, Sound::HeavyCrash},
    {Kind::KickHumen, Sound::Kick},
    {Kind::KickCar, Sound::HeavyCrash},
    {Kind::KickObj, Sound::Thump},
    {Kind::NormalLanding, Sound::Landing},
    {Kind::HardLanding, Sound::HardLanding},
    {Kind::RopeShoot, Sound::Rope},
    {Kind::Mech, Sound::MechStep},
    {Kind::TransformationMain, Sound::Transform},
    {Kind::GetAchievment, Sound::Achievement},
    {Kind::GetCollectionItem, Sound::Collectible},
    {Kind::LevelUp, Sound::LevelUp},
};

Ref<Node> SoundObject(const std::string& name, float fullWithin, float silentFrom) {
    // The distances are captured by value, so the template can build its source after this call
    // has returned.
    return Template(name, [=](Ref<Node> root) {
        const Ref<AudioSource> source = root->Add<AudioSource>();
        source->MinDistance = fullWithin;
        source->MaxDistance = silentFrom;
    });
}

}  // namespace

void AddSound(Ref<Node> managers) {
    AddMusicPlayer();
    managers->AddChild("LocalSoundManager")->Add<game::LocalSoundManager>();
    const auto sounds = managers->AddChild("PointSoundManager")->Add<game::PointSoundManager>();
    sounds->pointSound = SoundObject("PointSound", 12, 160);
    sounds->SamplePointSound3D = SoundObject("PointSound3D", 5, 70);
    for (const auto& [type, effect, volume] : PointSounds) {
        // Entries are named after the effect and not the event, so names can repeat; the type
        // tells them apart.
        sounds->AudioClips.push_back({.name = EnumName(effect), .clip = Clip(effect), .volume = volume, .type = type});
    }
    // Has no type of its own and keeps the default, so its name is what identifies it.
    sounds->AudioClips.push_back({.name = "QwestFailed", .clip = Clip(Sound::QuestFailed)});
}

void AddMusicPlayer() {
    const Ref<Node> node = Node::Create("BackgroundMusic");
    // Music sounds the same wherever the listener is.
    node->Add<AudioSource>()->Positional = false;
    const auto music = node->Add<game::BackgroundMusic>();
    music->Clips = MenuMusic();
    music->TimeQuestClip = TimedQuestMusic();
}

}  // namespace content
