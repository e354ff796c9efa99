/*
 * Checks that each component class of the game turns up somewhere in play or in a demonstration,
 * or is listed with a reason why not. One half reads the source text with regular expressions and
 * works out which classes derive from Component; the other plays the scenes and notes the classes
 * of the components it walks past. Both name a class by the same key of layer and bare name, which
 * is what lets the test compare them. Play comes first and the camera demonstrations after it, so
 * that the two can be counted apart.
 */
#include <cxxabi.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <typeinfo>

#include "content/city/CityLayout.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Scenes.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"
#include "play/MenuTest.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;

namespace {

/// Component classes that the game never puts in play, each with why. A test of its own drives each of them. What the
/// camera demonstrations show needs no entry here: they are looked into as well.
const std::map<std::string, std::string> NeverInPlay = {
    // Development and authoring aids.
    {"game::FPSCounter", "a development read-out of frames a second"},
    {"game::DPSMeter", "a dummy for measuring a weapon's damage a second"},
    {"game::PrefabsSetuper", "an authoring button that copies a template onto holders"},
    {"game::TransformTweaker", "an authoring button that copies one pose onto another"},
    {"game::ColliderValueGizmo", "a development marker of a collider's size"},
    {"game::TestAction", "a development key that runs an action by hand"},
    {"game::TestUI", "a development feed-filler and spinner"},
    {"game::testrespawn", "a development key that respawns the hero"},
    {"game::WhatEnableYou", "an authoring aid that only pauses the editor's play"},
    {"game::DebugDraw", "development lines from the camera to its target"},
    {"game::SnapShotForMiniMap", "an authoring tool that photographs the world for the map"},
    {"game::TrafficLightsGenerator", "an authoring tool that puts lights on crossings; the city lays its own"},
    {"game::TrafficNodeClick", "the road editor's link tool"},
    {"game::TrafficPointClick", "the road editor's node placing tool"},
    {"game::QwestMaker", "quests are written in code; this builds them from an authored tree"},
    {"game::QwestNode", "a quest in the authored tree that the quest maker reads"},
    {"game::TaskNode", "a task in the authored tree that the quest maker reads"},
    {"game::CollectItemTaskNode", "an authored task node"},
    {"game::ComboTaskNode", "an authored task node"},
    {"game::CounterTaskNode", "an authored task node"},
    {"game::DriveToPointTaskNode", "an authored task node"},
    {"game::LeaveACarAtPointTaskNode", "an authored task node"},
    {"game::MassacreTaskNode", "an authored task node"},
    {"game::ReachPointTaskNode", "an authored task node"},
    {"game::StealAVehicleTaskNode", "an authored task node"},
    // What the game does otherwise, or not at all.
    {"game::CharacterControlPanel",
     "a hero's panel of its own kind; the hero's panel holds an on-foot and a flying part"},
    {"game::CharacterFlyControlPanel", "the flying twin of that panel; taking off opens the flying part instead"},
    {"game::ParachuteControlPanel", "a panel for the parachute; the drop hides and shows single controls instead"},
    {"game::DropShipControlPanel",
     "a panel for the ride in the drop ship; the ride hides the controls but the parachute"},
    {"game::Wheel", "a steering wheel widget; the driving panels steer with a sideways stick, which the keys ease"},
    {"game::ArmorPickup", "armour lying about for show: nothing drops or lays one, and touching it does nothing"},
    {"game::BloodSFX", "a twin of the blood hit effect that nothing asks for; hits bleed through that one"},
    {"game::SparksSFX", "a twin of the sparks hit effect that nothing asks for; hits spark through that one"},
    {"game::SyncStoredData",
     "a one-off conversion of an older release's profiles; switched on, it would undo a player's purchases"},
    {"game::RoadNode", "the road editor's node; the city lays its roads as road points of its own"},
    // Parts of kits that the game's own controls and panels do not use.
    {"game::BonusInfoPanelManager", "nothing calls it; the bonus panel shows its rewards itself"},
    {"game::AxisTouchButton", "a kit widget for a pair of axis buttons; the layouts use the stick and pads"},
    {"game::InputButton", "a kit widget that clicks a button from a named input; keys work the controls instead"},
    {"game::InputAxisScrollbar", "a kit widget that feeds an axis from a scroll bar"},
    {"game::TiltInput", "steering by tilting a device that the desktop does not have"},
    {"game::MobileControlRig", "a kit widget that hides its children"},
    {"game::BaseControl", "the base of the multi-touch controls; on the desktop the game's own controls answer"},
    {"game::Stick", "a multi-touch thumb stick; the desktop has keys and the game's own stick"},
    {"game::CameraPanel", "a multi-touch look pad; the desktop has the mouse and the game's own look pad"},
    {"game::Button", "a multi-touch button; the desktop has keys and the game's own buttons"},
    {"game::Gesture", "the base of the multi-touch gestures, which a desktop cannot make"},
    {"game::Zoom", "a two-finger pinch, which a desktop cannot make"},
    {"game::Rotate", "a two-finger twist, which a desktop cannot make"},
    {"game::Pan", "a multi-touch drag; the desktop pans with the mouse"},
    // Parts of the rules that nothing in the game holds or calls.
    {"game::ActivateOnTriggerStayHack", "an empty listener for what stays in a trigger"},
    {"game::CombosPlaceholder", "a holder that moves combos under the counter; each weapon carries its own"},
    {"game::EnergyAmmoContainer", "a reserve that counts the hero's stamina; the energy gun reads the stamina itself"},
    {"game::LightningSprintTracer", "it only notes whether a sprint is traced and when; nothing is drawn from it"},
    {"game::VisualiseCheckBox", "holds a template for checking space while developing; nothing to do in play"},
};

/// A class as the code names it: its layer's namespace and its own name, as "game::Player".
using ClassKey = std::string;

/// Every component class that the sources declare, with the classes that each derives from.
class SourceClasses {
public:
    // The order matters. A macro can be used in a file read before the one that defines it, so the
    // macro pass waits until all texts are kept. The last step turns bare base names into keys and
    // needs every class to be known by then.
    SourceClasses() {
        for (const char* layer : {"engine", "game", "content"}) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(Root() / layer)) {
                const auto extension = entry.path().extension();
                if (extension == ".h" || extension == ".cpp") Read(layer, entry.path());
            }
        }
        ReadMacroClasses();
        FindComponents();
    }

    /// The component classes of the rules and the content.
    std::set<ClassKey> GameComponents() const {
        std::set<ClassKey> found;
        for (const ClassKey& key : components)
            if (!key.starts_with("engine::")) found.insert(key);
        return found;
    }

    /// The class and all it derives from.
    std::set<ClassKey> WithAncestors(const ClassKey& key) const {
        // Walks up the bases with a list of open keys. A key already in the set is skipped, so a
        // base reached by two ways is expanded once and the walk ends. A key without an entry has
        // no bases to follow and comes back alone.
        std::set<ClassKey> all;
        std::vector<ClassKey> open{key};
        while (!open.empty()) {
            const ClassKey next = open.back();
            open.pop_back();
            if (!all.insert(next).second) continue;
            const auto found = bases.find(next);
            if (found != bases.end()) open.insert(open.end(), found->second.begin(), found->second.end());
        }
        return all;
    }

private:
    /// The build links the game's texts from the source tree, which also holds the code.
    static std::filesystem::path Root() {
        // The resources entry is resolved to its real place first; the parent of the unresolved
        // path would be the program's own folder.
        return std::filesystem::canonical(Platform::ProgramFolder() / "resources").parent_path() / "src";
    }

    /// Class heads, with their base lists up to the brace. Templates are left out, as only their uses are classes.
    void Read(const std::string& layer, const std::filesystem::path& path) {
        // From "class Car : public Vehicle {" the head gives the name Car and the list "public
        // Vehicle". Both words of the list are stored; "public" is dropped later, as no class
        // bears that name. A class without a base list is not matched and gets no entry.
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        // The first group is there to be tested, not used: it is set when the head belongs to a
        // template or is an enum with an underlying type, and such a match is passed over.
        static const std::regex head(
            R"((template\s*<[^>]*>\s*|enum\s+)?\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:([^;{]*)\{)");
        static const std::regex word(R"(\b[A-Za-z_]\w*\b)");
        const std::string all = text.str();
        texts.push_back(Text{layer, all});
        for (std::sregex_iterator match(all.begin(), all.end(), head), end; match != end; ++match) {
            // A first line that ends in a backslash is part of a macro's body, where the class
            // name is only a parameter. ReadMacroClasses finds those classes by the macro's uses.
            const auto lineEnd = all.find('\n', match->position());
            const bool inMacro = lineEnd != std::string::npos && lineEnd > 0 && all[lineEnd - 1] == '\\';
            if ((*match)[1].matched || inMacro) continue;
            const std::string name = (*match)[2];
            const std::string list = (*match)[3];
            auto& into = bases[layer + "::" + name];
            // Every name in the list counts, so that the base handed to a template (`SceneEffect<Self, Base>`) does.
            for (std::sregex_iterator base(list.begin(), list.end(), word), none; base != none; ++base) {
                const std::string baseName = base->str();
                if (baseName != name) into.insert(baseName);
            }
        }
    }

    /// Ties the bare base names to declared classes, the own layer first, and follows them down from `Component`.
    void FindComponents() {
        std::map<std::string, std::vector<ClassKey>> byName;
        for (const auto& [key, list] : bases) byName[key.substr(key.find("::") + 2)].push_back(key);
        for (auto& [key, list] : bases) {
            std::set<ClassKey> resolved;
            const std::string layer = key.substr(0, key.find("::"));
            for (const std::string& name : list) {
                const auto found = byName.find(name);
                // Keywords, namespaces and library classes stand in the lists too; having no
                // entry, they fall out here.
                if (found == byName.end()) continue;
                const auto own = std::ranges::find(found->second, layer + "::" + name);
                // Without a class of that name in the own layer the first key is taken, and the
                // map's order puts content before engine before game.
                resolved.insert(own != found->second.end() ? *own : found->second.front());
            }
            list = resolved;
        }
        // Makes sure the root has an entry, even an empty one, since Read makes none for a class
        // without a base list.
        bases["engine::Component"];
        components.insert("engine::Component");
        // Repeats until a pass adds nothing, because the map is ordered by name and not by
        // descent. Say content::Lamp derives from game::Light, and that from Component: the first
        // pass meets Lamp before Light is known and adds only Light, the second adds Lamp, and the
        // third finds nothing and ends the loop.
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [key, list] : bases) {
                if (components.contains(key)) continue;
                if (std::ranges::any_of(list, [&](const ClassKey& base) { return components.contains(base); })) {
                    components.insert(key);
                    grew = true;
                }
            }
        }
    }

    /// Classes that a macro declares, as `CAMERA_CONFIG(CarConfig);`.
    void ReadMacroClasses() {
        // Group one is the macro and group two its parameter; the back reference asks that the
        // class be named by that parameter. Backslashes that continue the definition's lines are
        // passed over like spaces.
        static const std::regex definition(
            R"(#define\s+(\w+)\((\w+)\)[\s\\]*(?:class|struct)\s+\2(?:\s+final)?\s*:([^{]*)\{)");
        static const std::regex word(R"(\b[A-Za-z_]\w*\b)");
        for (const Text& defining : texts) {
            const std::string& all = defining.Content;
            for (std::sregex_iterator match(all.begin(), all.end(), definition), end; match != end; ++match) {
                const std::string list = (*match)[3];
                std::set<std::string> names;
                for (std::sregex_iterator base(list.begin(), list.end(), word), none; base != none; ++base)
                    names.insert(base->str());
                // The semicolon right after the bracket tells a use from the definition. The class
                // named in a use gets the bases from the macro's body.
                const std::regex use("\\b" + (*match)[1].str() + R"(\((\w+)\);)");
                // The key takes the layer of the file that uses the macro, which need not be the
                // layer that defines it.
                for (const Text& using_ : texts)
                    for (std::sregex_iterator made(using_.Content.begin(), using_.Content.end(), use), last;
                         made != last; ++made)
                        bases[using_.Layer + "::" + (*made)[1].str()].insert(names.begin(), names.end());
            }
        }
    }

    struct Text {
        std::string Layer;
        std::string Content;
    };

    std::vector<Text> texts;
    // The lists hold bare names as written until FindComponents turns them into keys;
    // WithAncestors relies on the keys.
    std::map<ClassKey, std::set<ClassKey>> bases;
    std::set<ClassKey> components;
};

/// "content::(anonymous namespace)::HeldControl" as "content::HeldControl".
ClassKey KeyOf(const Component& component) {
    // typeid of a reference gives the class of the object itself, not Component. The demangled
    // name is allocated with malloc and so is released with free; if demangling fails, the raw
    // name is used.
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 ? name.get() : typeid(component).name();
    // Template arguments go first, since a :: inside them would otherwise be found as the last one
    // and yield an argument's name.
    if (const auto angle = full.find('<'); angle != std::string::npos) full.erase(angle);
    const auto layerEnd = full.find("::");
    const auto nameStart = full.rfind("::");
    if (layerEnd == std::string::npos) return full;
    // Keeps the first part and the last: engine::ui::Rect becomes engine::Rect, the form of key
    // that Read builds from layer and class name. With a single :: both positions agree and the
    // name stays whole.
    return full.substr(0, layerEnd) + full.substr(nameStart);
}

/// Plays each scene of the game a little, as a player would, and notes the class of every component that is in it.
class Census : public FightScene {
public:
    /// Runs on, looking into the scene every few frames.
    void Watch(Duration duration) {
        constexpr int FramesBetweenLooks = 10;
        // Frames go by in tens, so 25 wanted frames run 30. A duration that rounds to none runs no
        // frame, but the look after the loop is still taken.
        const int frames = RoundToInt(duration.count() / Engine::FrameTime);
        for (int frame = 0; frame < frames; frame += FramesBetweenLooks) {
            RunFrames(FramesBetweenLooks);
            Look();
        }
        Look();
    }

    void Look() {
        // The walk keeps plain pointers, which hold because no frame runs meanwhile. Components on
        // nodes of the scene go into one set and those on templates into the other; both sets only
        // grow here.
        std::vector<Node*> open(SceneTree::Get().Roots().begin(), SceneTree::Get().Roots().end());
        while (!open.empty()) {
            Node* node = open.back();
            open.pop_back();
            for (const Component* component : node->Components()) seen.insert(KeyOf(*component));
            for (const Ref<Node>& child : node->Children()) open.push_back(child.Get());
        }
        for (const auto& [name, root] : SceneTree::Get().Templates()) {
            std::vector<Node*> inTemplate{root.Get()};
            while (!inTemplate.empty()) {
                Node* node = inTemplate.back();
                inTemplate.pop_back();
                for (const Component* component : node->Components()) readied.insert(KeyOf(*component));
                for (const Ref<Node>& child : node->Children()) inTemplate.push_back(child.Get());
            }
        }
    }

    // The screens are taken in the order a launch brings them, and each awaited scene must arrive
    // before the next tap. A failed ASSERT leaves only this helper, so the test wraps the call to
    // stop as well.
    void FromConsentToTraining() {
        Launch();
        Watch(1s);
        Tap("AcceptButton");
        ASSERT_TRUE(RunUntilScene("PerformanceDetecting"));
        Watch(2s);
        ASSERT_TRUE(RunUntilScene("Menu"));
        Watch(1s);
        Tap("ConfirmButton");
        Watch(2s);
        Tap("StartButton");
        Tap("TrainButton");
        ASSERT_TRUE(RunUntilScene("TrainingRoom"));
        Watch(10s);
    }

    // The steps share one city and one hero, so their order counts: drowning kills him and has to
    // stay last. The shop, the drive, the climb and the fight are there for the components they
    // bring into the scene.
    void AroundTheCity() {
        StartCity();
        Watch(15s);
        for (const char* control : {"ShopButton", "Powers", "Weapons", "Vehicles", "CloseShopButton"}) {
            Tap(control);
            Watch(1s);
        }
        StageYard();
        ParkAndStandAtTheDoor(VehicleList::Taxi, Yard + Vec3(-50, 0.05f, 0));
        Tap("GetInButton");
        Watch(4s);
        // Someone in the way is knocked down and lies a while before getting up.
        Stage(Faction::Civilian, 0, Yard + Vec3(-42, 0, 0.6f));
        HoldKey(Key::W);
        Watch(3s);
        ReleaseKey(Key::W);
        Tap("GetOutButton");
        Watch(4s);
        ClimbOntoARoof();
        PlaceHero(Yard + Vec3(0, 0, -20));
        Watch(1s);
        // A policeman punched to death is left lying.
        const auto policeman = Stage(Faction::Police, 0, HeroPosition() + axis::Forward * 1.5f);
        // Cut to 30 so that punches can finish him within the 8 seconds. The outcome of the wait
        // is dropped, so a policeman who survives does not stop the tour.
        policeman->Health.Setup(30, 30);
        (void)HoldUntil(
            Key::MouseLeft, [&] { return policeman->Dead; }, 8s);
        Watch(3s);
        PlaceHero(Scenes::FindNode("PlazaTree")->Position() + axis::Forward * 2.0f);
        Watch(1s);
        Drown();
    }

    void ClimbOntoARoof() {
        Grant(content::items::WallClimb);
        StageBlock(Yard + Vec3(0, 0, 13), {20, 9, 20});
        PlaceHero(Yard);
        HoldKey(Key::W);
        Watch(1s);
        TapKey(Key::Space);
        Watch(7s);
        ReleaseKey(Key::W);
    }

    void Drown() {
        PlaceHero(WithY(Yard, content::city::WaterLevel + 1), 180);
        ASSERT_TRUE(RunUntil([] { return Hero().IsSwiming; }, 3s));
        // With no stamina and only five points of health the drowning is soon over; the maximum is
        // passed back as it was.
        Hero().stats.stamina.Set(0);
        Hero().Health.Setup(5, Hero().Health.Max);
        RunFrames(2);
        if (Shown("NoButton")) Tap("NoButton");  // The offer of an advertisement for a second wind.
        ASSERT_TRUE(RunUntil([] { return Hero().Dead; }, 5s));
        Watch(1s);
    }

    void InALevel() {
        StartCity(content::PlayScene::Variant::Level);
        Watch(8s);
    }

    /// The scenes that show what the game itself never selects.
    void InTheDemonstrations() {
        for (const char* scene : {"CameraDemo", "CameraDemoDummy", "CameraDemoPlayers"}) {
            LoadScene(scene);
            for (int frame = 0; frame < 120; frame += 10) {
                RunFrames(10);
                Look();
            }
        }
    }

    void InTheArena() {
        StartCity(content::PlayScene::Variant::Arena);
        Watch(2s);
        // The button is tapped only if it is up, and the wait for the landing may run out after 40
        // seconds without failing; the arena is watched either way.
        if (Shown("ParachuteButton")) Tap("ParachuteButton");
        (void)RunUntil([] { return GameplayFlowManager::Instance()->DropShip->Landed; }, 40s);
        Watch(10s);
    }

    std::set<ClassKey> seen;
    // Classes on registered templates, kept apart from those on nodes of the scene.
    std::set<ClassKey> readied;
};

TEST_F(Census, EveryComponentClassIsInASceneOfTheGameOrSaysWhyNot) {
    ASSERT_NO_FATAL_FAILURE(FromConsentToTraining());
    ASSERT_NO_FATAL_FAILURE(AroundTheCity());
    ASSERT_NO_FATAL_FAILURE(InALevel());
    ASSERT_NO_FATAL_FAILURE(InTheArena());
    // Play's findings are copied before the demonstrations run, so that "met in play" does not
    // take in what only those show.
    const std::set<ClassKey> inPlay = seen, readiedInPlay = readied;
    seen.clear();
    ASSERT_NO_FATAL_FAILURE(InTheDemonstrations());

    const SourceClasses sources;
    const std::set<ClassKey> classes = sources.GameComponents();
    // A class is met where it or a class derived from it is; a template that play has built counts, as its copies are
    // what the pools and spawners hand out.
    const auto withAncestors = [&](std::initializer_list<const std::set<ClassKey>*> found) {
        // Meeting a derived class counts for its bases too, so an abstract base is not reported
        // for never standing in a scene itself.
        std::set<ClassKey> all;
        for (const auto* set : found)
            for (const ClassKey& key : *set) all.merge(sources.WithAncestors(key));
        return all;
    };
    const std::set<ClassKey> met = withAncestors({&inPlay, &readiedInPlay});
    const std::set<ClassKey> demonstrated = withAncestors({&seen, &readied});

    // The three lists hold the table to the sources both ways: a class may not be absent without a
    // reason, and a reason may not stay once its class is met or gone.
    std::vector<std::string> unaccounted, listedButMet, listedButUnknown;
    for (const ClassKey& key : classes) {
        const bool never = NeverInPlay.contains(key), shown = met.contains(key) || demonstrated.contains(key);
        if (shown && never) listedButMet.push_back(key);
        if (!shown && !never) unaccounted.push_back(key);
    }
    for (const auto& [key, why] : NeverInPlay)
        if (!classes.contains(key)) listedButUnknown.push_back(key);
    // Were no sources read, the first two lists would be empty and say nothing; this stops with
    // the real cause before they are judged.
    ASSERT_GT(classes.size(), 400u) << "The sources were read";
    EXPECT_THAT(unaccounted, testing::IsEmpty()) << "In no scene, and not listed";
    EXPECT_THAT(listedButMet, testing::IsEmpty()) << "Listed, yet met in play or in a demonstration";
    EXPECT_THAT(listedButUnknown, testing::IsEmpty()) << "Listed, but no such component class";
    const auto count = [&](const std::set<ClassKey>& set) {
        return std::ranges::count_if(classes, [&](const ClassKey& key) { return set.contains(key); });
    };
    // The middle figure is what remains after the other two, and it holds when the three lists are
    // empty, as each class is then in one group only. With 450 classes, 380 met and 60 listed, it
    // is 10.
    std::cout << "Component classes " << classes.size() << ": met in play " << count(met) << ", only in the camera "
              << "demonstrations " << classes.size() - count(met) - NeverInPlay.size() << ", never in play "
              << NeverInPlay.size() << "\n";
}

}  // namespace
