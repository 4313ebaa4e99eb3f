/*
 * Checks what MatchReport returns while a match is registered, after it unregisters, and after its
 * object or its engine is gone. FakeMatch stands in for a match and is passed to Register twice,
 * as the component and as the source of the fields. A registered match is read live; Unregister
 * keeps a copy of its last fields, so it has to be called while the match still exists.
 */
#include "common/MatchReport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "engine/core/Engine.h"

namespace {

using Fields = std::vector<MatchReportSource::Field>;

// A match that reports how many coins it has so far.
class FakeMatch : public engine::Component, public MatchReportSource {
public:
    int totalCoins = 0;
    bool gameOver = false;
    std::vector<Field> ReportFields() const override {
        // Three fields, so even a fresh match with gameOver false and fullFloorNumber 0 differs
        // from the two-field report that IsNoMatch looks for.
        return {{"totalCoins", totalCoins}, {"gameOver", gameOver}, {"fullFloorNumber", 0}};
    }
};

std::optional<int> TotalCoins(const Fields& fields) {
    for (const auto& field : fields) {
        if (field.name == "totalCoins") {
            return std::get<int>(field.value);
        }
    }
    // An empty result never equals a number, so a report without coins fails a comparison instead
    // of passing as 0.
    return std::nullopt;
}

bool IsNoMatch(const Fields& fields) {
    // The size is tested first, which keeps the indexing in range; the order of the two fields
    // matters too.
    return fields.size() == 2 && fields[0].name == "gameOver" &&
           std::get<bool>(fields[0].value) == false && fields[1].name == "fullFloorNumber" &&
           std::get<int>(fields[1].value) == 0;
}

TEST(MatchReportTest, ReadsTheLiveMatchAndKeepsItsLastFieldsWhenItGoes) {
    engine::Engine engine;
    EXPECT_TRUE(IsNoMatch(MatchReport::Fields(engine)));

    engine::GameObject& object = engine.CreateGameObject("Match");
    FakeMatch& match = object.AddComponent<FakeMatch>();
    MatchReport::Register(match, match);
    match.totalCoins = 40;
    EXPECT_EQ(TotalCoins(MatchReport::Fields(engine)), 40);

    // Changed after the last read, so 75 can only come from the fields being taken again at
    // Unregister, not from the 40 read earlier.
    match.totalCoins = 75;
    MatchReport::Unregister(match, match);
    engine.Destroy(object);
    engine.Step();
    EXPECT_EQ(TotalCoins(MatchReport::Fields(engine)), 75);
}

TEST(MatchReportTest, MatchGoneWithoutUnregisteringIsNotRead) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Match");
    FakeMatch& match = object.AddComponent<FakeMatch>();
    MatchReport::Register(match, match);
    // No Unregister here: with the object destroyed there is no kept copy to fall back on, and the
    // report returns to its no-match form.
    engine.Destroy(object);
    engine.Step();
    EXPECT_TRUE(IsNoMatch(MatchReport::Fields(engine)));
}

TEST(MatchReportTest, NewEngineStartsWithNoMatch) {
    // The optional rebuilds the second engine in the same storage as the first, so a report that
    // knew engines only by their address would still show the old match.
    std::optional<engine::Engine> engine;
    engine.emplace();
    FakeMatch& match = engine->CreateGameObject("Match").AddComponent<FakeMatch>();
    MatchReport::Register(match, match);
    MatchReport::Unregister(match, match);
    // Makes sure the first engine did keep a match; otherwise the last check would pass without
    // proving anything.
    ASSERT_FALSE(IsNoMatch(MatchReport::Fields(*engine)));

    engine.reset();
    engine.emplace();
    EXPECT_TRUE(IsNoMatch(MatchReport::Fields(*engine)));
}

// Each match of a run that ended is kept in order, with its fields as its scene left it; a
// match left before its end (a tutorial finished) is not one of them, and a match that has
// ended while its screens still show is.
TEST(MatchReportTest, KeepsEveryEndedMatchInOrder) {
    engine::Engine engine;
    EXPECT_TRUE(MatchReport::Matches(engine).empty());
    auto play = [&engine](int coins, bool ends, bool leave) {
        engine::GameObject& object = engine.CreateGameObject("Match");
        FakeMatch& match = object.AddComponent<FakeMatch>();
        MatchReport::Register(match, match);
        // The fields are set before Unregister, since the values at that moment are the ones kept.
        match.gameOver = ends;
        match.totalCoins = coins;
        if (leave) {
            MatchReport::Unregister(match, match);
            engine.Destroy(object);
            engine.Step();
        }
    };
    play(10, true, true);
    play(20, false, true);
    play(30, true, true);
    // Stays registered, so its entry in the list comes from the live match, after the kept ones
    // with 10 and 30 coins.
    play(40, true, false);
    std::vector<Fields> matches = MatchReport::Matches(engine);
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(TotalCoins(matches[0]), 10);
    EXPECT_EQ(TotalCoins(matches[1]), 30);
    EXPECT_EQ(TotalCoins(matches[2]), 40) << "the live match, ended";
    EXPECT_EQ(TotalCoins(MatchReport::Fields(engine)), 40);
}

}  // namespace
