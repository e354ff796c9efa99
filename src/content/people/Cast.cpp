
/*
 * Builds the fixed cast of characters, a list of Person values for each faction, and hands out
 * read-only views of it. PeopleOf is the way in: its first call runs Everyone, which gathers the
 * lists from Civilians, Police, Soldiers and GangOf into one map, and later calls just look a
 * faction up there. Civilians spell out their outfits one by one, while uniformed people and gang
 * members start from a shared outfit and change a few fields. The map is const once built, so the
 * views stay valid until static objects are destroyed at exit.
 */
#include <map>

#include "content/people/People.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using namespace palette;
using enum WeaponNameList;
using enum ActionType;

// Civilians set only their looks and temper, so their side, health, weapons and experience come
// from the defaults in Person. The same holds inside an outfit: the clerk names three fields and
// takes the rest from Outfit.
std::vector<Person> Civilians() {
    // Coward unless the caller says otherwise, as the jogger and the builder do with Neutral. The
    // outfit comes by value so that it can be moved on into the person.
    const auto civilian = [](Outfit looks, ActionType temper = Coward) {
        return Person{.Looks = std::move(looks), .Temper = temper};
    };
    return {
        civilian({.Name = "Clerk", .Top = Sky, .Bottom = Slate}),
        civilian({.Name = "Shopper",
                  .Bulk = 0.92f,
                  .Female = true,
                  .Hair = BlondHair,
                  .Style = HairStyle::Long,
                  .Top = Coral,
                  .Sleeves = Cut::Short,
                  .Bottom = Cream,
                  .Legs = Cut::Bare,
                  .Shoes = Red}),
        civilian({.Name = "Jogger",
                  .Skin = DarkSkin,
                  .Hair = BlackHair,
                  .Top = Lime,
                  .Sleeves = Cut::Bare,
                  .Bottom = Charcoal,
                  .Legs = Cut::Short,
                  .Shoes = White},
                 Neutral),
        civilian({.Name = "Student",
                  .Bulk = 0.92f,
                  .Female = true,
                  .Skin = BrownSkin,
                  .Hair = BlackHair,
                  .Style = HairStyle::Bun,
                  .Top = Yellow,
                  .Shoes = White}),
        civilian({.Name = "Builder",
                  .Bulk = 1.22f,
                  .Skin = TanSkin,
                  .Beard = true,
                  .Top = Ash,
                  .Sleeves = Cut::Short,
                  .Shoes = Brown,
                  .Boots = true,
                  .Vest = Orange,
                  .Hat = Headgear::Helmet,
                  .HatColor = Yellow},
                 Neutral),
        civilian({.Name = "Tourist",
                  .Bulk = 1.15f,
                  .Skin = PaleSkin,
                  .Hair = GingerHair,
                  .Top = Pink,
                  .Sleeves = Cut::Short,
                  .Bottom = Khaki,
                  .Legs = Cut::Short,
                  .Hat = Headgear::Brimmed,
                  .HatColor = Cream,
                  .Eyes = Eyewear::Shades}),
        civilian({.Name = "Manager",
                  .Bulk = 0.95f,
                  .Female = true,
                  .Skin = TanSkin,
                  .Style = HairStyle::Long,
                  .Top = Lavender,
                  .Bottom = Navy,
                  .Legs = Cut::Bare}),
        civilian({.Name = "Pensioner", .Hair = GreyHair, .Beard = true, .Top = Cream, .Bottom = Brown, .Vest = Forest}),
    };
}

// One cloth colours the top, the bottom and the hat, so a caller who wants them to differ
// overwrites fields afterwards.
Outfit Uniform(std::string name, Color skin, Color cloth, Headgear hat) {
    return {.Name = std::move(name),
            .Bulk = 1.08f,
            .Skin = skin,
            .Top = cloth,
            .Bottom = cloth,
            .Shoes = Black,
            .Boots = true,
            .Trim = Black,
            .Hat = hat,
            .HatColor = cloth};
}

std::vector<Person> Police() {
    Outfit constable = Uniform("Constable", FairSkin, Navy, Headgear::PeakedCap);
    // Only the shirt changes: the trousers and the cap keep the Navy that Uniform gave them.
    constable.Top = Sky;
    constable.Sleeves = Cut::Short;
    Outfit sergeant = Uniform("Sergeant", BrownSkin, Navy, Headgear::PeakedCap);
    sergeant.Eyes = Eyewear::Shades;
    Outfit trooper = Uniform("Trooper", TanSkin, Navy, Headgear::Helmet);
    trooper.Vest = trooper.Gloves = Black;
    // These rows fill Person by position, so they depend on the order of its fields. A field added
    // in the middle would shift the values after it.
    return {{constable, Faction::Police, Agressive, 150, {Baton, Glock}, 150},
            {sergeant, Faction::Police, Agressive, 200, {Baton, Shotgun}, 200},
            {trooper, Faction::Police, Agressive, 300, {Baton, M4A1}, 300}};
}

std::vector<Person> Soldiers() {
    Outfit rifleman = Uniform("Rifleman", FairSkin, ArmyGreen, Headgear::Helmet);
    rifleman.Vest = Olive;
    Outfit gunner = Uniform("Gunner", DarkSkin, ArmyGreen, Headgear::Cap);
    // Replaces the 1.08 that Uniform gives to everyone it dresses.
    gunner.Bulk = 1.25f;
    gunner.Sleeves = Cut::Bare;
    return {{rifleman, Faction::Military, Agressive, 300, {Knife, M4A1}, 300},
            {gunner, Faction::Military, Agressive, 400, {Knife, PKM}, 400}};
}

/// A brawler, a gunman and a heavy in a gang's colours.
std::vector<Person> GangOf(Faction gang, const Outfit& colours, WeaponNameList club, WeaponNameList sidearm,
                           WeaponNameList longGun) {
    // Works on a copy, so the gang's outfit is unchanged for the next member. The rank is joined
    // to the name without a space: Street and Brawler give StreetBrawler. NpcTemplate names its
    // template after the result, so each member needs a name of his own.
    const auto member = [&](const char* rank, Color skin, float bulk) {
        Outfit looks = colours;
        looks.Name += rank;
        looks.Skin = skin;
        looks.Bulk = bulk;
        // Overwrites whatever the outfit says of a beard. Of the bulks below, 1.05, 0.98 and 1.28,
        // only the last passes 1.2, so only the Heavy is bearded.
        looks.Beard = bulk > 1.2f;
        return looks;
    };
    // The Gunman's two numbers differ, 120 and 150, so swapping them would change him, though it
    // would not show in the other two rows.
    return {{member("Brawler", FairSkin, 1.05f), gang, Agressive, 120, {club}, 120},
            {member("Gunman", BrownSkin, 0.98f), gang, Agressive, 120, {club, sidearm}, 150},
            {member("Heavy", TanSkin, 1.28f), gang, Agressive, 250, {club, longGun}, 250}};
}

std::map<Faction, std::vector<Person>> Everyone() {
    // The four gang outfits leave out skin and bulk, since GangOf sets both for each member.
    const Outfit street{.Name = "Street",
                        .Top = Purple,
                        .Sleeves = Cut::Bare,
                        .Bottom = Charcoal,
                        .Shoes = White,
                        .Hat = Headgear::Bandana,
                        .HatColor = Magenta};
    const Outfit country{.Name = "Country",
                         .Top = Red,
                         .Sleeves = Cut::Short,
                         .Shoes = Brown,
                         .Boots = true,
                         .Vest = Denim,
                         .Hat = Headgear::Cap,
                         .HatColor = Tan};
    const Outfit suits{.Name = "Suit",
                       .Top = Charcoal,
                       .Bottom = Charcoal,
                       .Shoes = Black,
                       .Hat = Headgear::Brimmed,
                       .HatColor = Black};
    const Outfit harbour{.Name = "Harbour",
                         .Hair = BlackHair,
                         .Style = HairStyle::Quiff,
                         .Top = White,
                         .Bottom = White,
                         .Trim = Crimson,
                         .Vest = Crimson,
                         .Eyes = Eyewear::Shades};
    const Outfit sentinel{.Name = "Sentinel", .Top = Maroon, .Trim = Amber, .Robot = true};
    // A gang's faction is written twice, as the key it is found under and as the side its members
    // take. The two must agree, or PeopleOf would return people of another side.
    return {{Faction::Civilian, Civilians()},
            {Faction::Police, Police()},
            {Faction::Military, Soldiers()},
            {Faction::Gang, GangOf(Faction::Gang, street, Bat, Glock, Uzi)},
            {Faction::Rednecks, GangOf(Faction::Rednecks, country, Axe, Magnum, Shotgun)},
            {Faction::Mafia, GangOf(Faction::Mafia, suits, GolfClub, DesertEagle, Ak74)},
            {Faction::Yakuza, GangOf(Faction::Yakuza, harbour, Knife, Uzi, SPAS)},
            {Faction::Transformer, {{sentinel, Faction::Transformer, Agressive, 1500, {Lasergun}, 1000}}}};
}

}  // namespace

std::span<const Person> PeopleOf(Faction faction) {
    // Built once, at the first call, even if several threads arrive together. It has to outlive
    // the call because the returned span does not own its elements.
    static const auto everyone = Everyone();
    // Throws std::out_of_range for a faction without an entry, so a new faction needs a row in
    // Everyone before anyone asks for its people.
    return everyone.at(faction);
}

}  // namespace content
