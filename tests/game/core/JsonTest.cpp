/*
 * Pins down the stored JSON form and checks that reading it back restores values, shared objects
 * and classes. Small types declared here are registered by macros, written by JSONSerialize and
 * read by JSONDeserialize, which gives an optional. Broken text throws Error, while sound text
 * that does not fit the wanted type gives nothing. Cycles, very long chains and randomly damaged
 * text cover the extremes.
 */
#include <gtest/gtest.h>

#include "engine/base/Enum.h"
#include "engine/base/Record.h"
#include "engine/math/Random.h"
#include "game/core/TarvoSerializier.h"

using namespace engine;
using namespace game;

namespace {

enum class Fruit { Apple, Pear };
ENGINE_ENUM_MEMBERS(Fruit, Apple, Pear)
JSON_TYPE_NAME(Fruit, "Test.Fruit")

struct Stop : Tracked {
    int Number = 0;
    Ref<Stop> Next;
};
// The order of members here is the order in the stored text.
ENGINE_STRUCT_MEMBERS(Stop, (), (Number, Next))

struct Terminus : Stop {
    Vec2 Place{};
};
// A class's own members are written before its base's, so Place comes ahead of Number and Next.
ENGINE_STRUCT_MEMBERS(Terminus, (Stop), (Place))
JSON_SUBCLASS(Terminus)

using Line = std::vector<Ref<Stop>>;

std::string Text(const auto& value) { return TarvoSerializier::JSONSerialize(value); }

TEST(JsonTest, ValuesAreWrittenInTheStoredForm) {
    const std::pair<std::string, std::string> cases[] = {
        {Text(5), R"({"$content":5,"$type":"Integer32"})"},
        {Text(0.1f), R"({"$content":0.1,"$type":"Float32"})"},
        {Text(2.0), R"({"$content":2.0,"$type":"Float64"})"},
        {Text(-Infinity), R"({"$content":-Infinity,"$type":"Float32"})"},
        {Text(std::string("\"é\a😀")), R"({"$content":"\"\u00e9\a\ud83d\ude00","$type":"Text"})"},
        {Text(Fruit::Pear), R"({"$content":"Pear","$type":"Test.Fruit"})"},
        {Text(Ref<Stop>()), "null"},
    };
    for (const auto& [written, expected] : cases) {
        EXPECT_EQ(written, expected);
        // Parsing and printing must give back the very same text, so the parser may not lose the
        // difference between 2.0 and 2.
        EXPECT_EQ(Json::Parse(expected).Print(), expected);
    }
    EXPECT_TRUE(Text(OrderedMap<int, int>{{1, 2}}).starts_with(R"({"$content":[{"Key":1,"Value":2}],"$type":)"));
    // An empty map leaves out "$content" altogether and starts with its type.
    EXPECT_TRUE(Text(OrderedMap<int, int>{}).starts_with(R"({"$type":)"));
}

TEST(JsonTest, KeysWithQuotesSurvive) {
    using Flags = OrderedMap<std::string, bool>;
    const Flags flags{{"say \"no\"", true}, {"a\\b", false}};
    EXPECT_EQ(TarvoSerializier::JSONDeserialize<Flags>(Text(flags)), flags);
}

TEST(JsonTest, SharedObjectsComeBackSharedAndOfTheirOwnClass) {
    Stop first;
    Terminus last;
    first.Next = &last;
    last.Next = &first;
    last.Number = 7;
    const std::string text = Text(Line{&first, &last});
    // An object is written in full where it is first met and as a "$ref" after that. Its "$id"
    // comes after its members, so the reference to "0" stands inside object 0, ahead of the id it
    // names. "$type" appears where the class differs from the declared one.
    EXPECT_EQ(text, R"({"$content":[{"Number":0,"Next":{"Place":{"x":0.0,"y":0.0},"Number":7,"Next":{"$ref":"0"},)"
                    R"("$type":"Terminus","$id":"1"},"$id":"0"},{"$ref":"1"}],"$type":"Stop[]"})");

    json::Objects objects;
    const Line line = TarvoSerializier::JSONDeserialize<Line>(text, objects).value();
    // Two objects for four references: a shared object is built once.
    EXPECT_EQ(objects.size(), 2u);
    EXPECT_TRUE(line[1].Is<Terminus>());
    EXPECT_TRUE(line[1]->Next == line[0] && line[0]->Next == line[1]);
}

TEST(JsonTest, DepthCostsNoStack) {
    // The vector gets its full size at once, so the addresses linked below stay valid.
    std::vector<Stop> chain(100'000);
    for (std::size_t i = 1; i < chain.size(); ++i) chain[i - 1].Next = &chain[i];
    json::Objects objects;
    EXPECT_TRUE(TarvoSerializier::JSONDeserialize<Line>(Text(Line{&chain[0]}), objects));
    EXPECT_EQ(objects.size(), chain.size());
    // Unclosed nesting this deep must end in an Error and not in a stack overflow.
    EXPECT_THROW(Json::Parse(std::string(100'000, '[')), Error);
}

TEST(JsonTest, MalformedTextThrowsAndAWrongValueGivesNothing) {
    for (const char* text : {"", "{", "[1,]", "[1 2]", R"({"a":1,"a":2})", R"("\u12)", "/* open", "1e999",
                             "99999999999999999999", "1 1"}) {
        EXPECT_THROW(Json::Parse(text), Error) << text;
    }
    // These are well formed but give no int: 3000000000, for one, is above the limit of
    // 2147483647.
    for (const char* text :
         {"null", R"({"$ref":"3"})", R"({"$content":1,"$type":"Unheard.Of"})", "3000000000", "NaN", "[1]"}) {
        EXPECT_EQ(TarvoSerializier::JSONDeserialize<int>(text), std::nullopt) << text;
    }
    // Comments are skipped. 2.5 gives 2, which cutting off the fraction and rounding half to even
    // both yield.
    EXPECT_EQ(TarvoSerializier::JSONDeserialize<int>("// note\n 2.5 /* even */"), 2);
}

TEST(JsonTest, DamagedTextsNeverDoWorseThanThrow) {
    const std::string sound = R"({"$content":[{"Number":1e3,"Next":{"Place":{"x":1},"Next":{"$ref":"0"},)"
                              R"("$type":"Terminus","n":"\ud83d\ude00"},"$id":"0"},null],"$type":"Stop[]"})";
    RandomStream chance;
    int readable = 0;
    for (int round = 0; round < 20'000; ++round) {
        std::string text = sound;
        // The index below relies on Int leaving out its upper bound, since size() is one past the
        // last character; a round therefore makes 1 to 3 edits.
        for (int edits = chance.Int(1, 4); edits > 0; --edits)
            text[chance.Int(0, int(text.size()))] = chance.Pick(sound);
        // Only Error is let through; another kind of exception fails the test.
        try {
            json::Objects objects;
            readable += TarvoSerializier::JSONDeserialize<Line>(text, objects).has_value();
        } catch (const Error&) {
        }
    }
    // Without this the loop would also pass if the reader turned down every text.
    EXPECT_GT(readable, 0);
}

}  // namespace
