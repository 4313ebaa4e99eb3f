/*
 * Checks how the engine turns records into JSON text and back, using two small record types that
 * list their members through VisitFields. Most tests read text into a Sample and then compare it,
 * member by member, with the values it should hold. FromJsonText returns something that is true
 * only on failure, so ASSERT_FALSE on it means the read worked, and the error carries a source, a
 * member path and a message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace {

using ::testing::HasSubstr;

// The nested record: it stands once as a plain member of Sample and again as an array element, so
// member paths such as looks[1].size can be tested.
struct Look {
    std::string name = "plain";
    int size = 1;

    // One member list serves both writing and reading. The visitor gets the stored name with a
    // reference to the member itself, so a reader can assign through it, and the order of the
    // calls is the order of the members in the text.
    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("size", size);
    }
};

// Members declared out of alphabetical order, so that keeping the declared order shows.
struct Sample {
    // The defaults differ from what Filled() sets in every member, so a value that is lost in a
    // round trip shows up as a default.
    std::string label = "lobby";
    int count = 7;
    float ratio = 0.48f;
    bool flag = true;
    std::vector<int> numbers;
    std::vector<std::string> names;
    Look main;
    std::vector<Look> looks;

    template <class V>
    void VisitFields(V& v) {
        v("label", label);
        v("count", count);
        v("ratio", ratio);
        v("flag", flag);
        v("numbers", numbers);
        v("names", names);
        v("main", main);
        v("looks", looks);
    }
};

Sample Filled() {
    Sample s;
    s.label = "roof";
    s.count = -3;
    // 0.1 has no exact binary form. Widened to double it would print as 0.10000000149011612, so
    // the expected "0.1" shows that floats are written in their short form.
    s.ratio = 0.1f;
    s.flag = false;
    // Unsorted on purpose of the comparison: an array that came back in another order would not be
    // equal.
    s.numbers = {3, 1, 2};
    s.names = {"Theater", "Casino"};
    s.main = {"gold", 4};
    s.looks = {{"a", 1}, {"b", 2}};
    return s;
}

// The records have no operator==, so members are compared one at a time and a failure points at
// the member that differs. Floats are compared exactly, since a round trip must give back the same
// value.
void ExpectSame(const Sample& a, const Sample& b) {
    EXPECT_EQ(a.label, b.label);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.ratio, b.ratio);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.names, b.names);
    EXPECT_EQ(a.main.name, b.main.name);
    EXPECT_EQ(a.main.size, b.main.size);
    // Stops this helper before the loop would index past the end of the shorter vector. It leaves
    // the helper alone; the calling test goes on.
    ASSERT_EQ(a.looks.size(), b.looks.size());
    for (size_t i = 0; i < a.looks.size(); ++i) {
        EXPECT_EQ(a.looks[i].name, b.looks[i].name);
        EXPECT_EQ(a.looks[i].size, b.looks[i].size);
    }
}

TEST(Json, CompactTextKeepsDeclaredOrderAndShortFloats) {
    // The whole text is compared, so order counts too: sorted by name, "count" would come before
    // "label".
    EXPECT_EQ(engine::ToJsonText(Filled(), false),
              R"({"label":"roof","count":-3,"ratio":0.1,"flag":false,"numbers":[3,1,2],)"
              R"("names":["Theater","Casino"],"main":{"name":"gold","size":4},)"
              R"("looks":[{"name":"a","size":1},{"name":"b","size":2}]})");
}

TEST(Json, PrettyTextIsOneMemberPerLine) {
    Look look{"gold", 4};
    // Pretty text indents by four spaces, puts one space after the colon and ends without a line
    // break.
    EXPECT_EQ(engine::ToJsonText(look, true), "{\n    \"name\": \"gold\",\n    \"size\": 4\n}");
}

TEST(Json, RoundTripGivesTheSameRecord) {
    for (bool pretty : {false, true}) {
        // A fresh record for each form, so the values compared below must have come from the text
        // and not from the pass before.
        Sample read;
        auto error = engine::FromJsonText(engine::ToJsonText(Filled(), pretty), read, "round trip");
        ASSERT_FALSE(error) << error->ToString();
        ExpectSame(read, Filled());
    }
}

TEST(Json, MissingMembersKeepTheRecordsValues) {
    Sample read;
    // A null counts as a missing member: ratio stays 0.48. The nested object is merged in the same
    // way, so main.size becomes 2 while main.name stays "plain".
    ASSERT_FALSE(engine::FromJsonText(R"({"count": 9, "main": {"size": 2}, "ratio": null})", read,
                                      "partial"));
    Sample expected;
    expected.count = 9;
    expected.main.size = 2;
    ExpectSame(read, expected);

    Sample untouched = Filled();
    ASSERT_FALSE(engine::FromJsonText("{}", untouched, "empty"));
    ExpectSame(untouched, Filled());
}

TEST(Json, WholeNumberWrittenAsFloatReadsIntoInt) {
    Sample read;
    // 3.0 has no fractional part and is accepted for an int, while 2.5 is refused in the
    // wrong-type cases below.
    ASSERT_FALSE(engine::FromJsonText(R"({"count": 3.0, "ratio": 2})", read, "numbers"));
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.ratio, 2.0f);
}

TEST(Json, MalformedTextIsAnErrorNamingTheSource) {
    for (const char* text : {"", "{", R"({"count": })", "[1, 2", R"({"count": 1} trailing)"}) {
        Sample read = Filled();
        auto error = engine::FromJsonText(text, read, "PlayerData");
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->source, "PlayerData");
        // Text that does not parse has no member to blame, so the path is empty.
        EXPECT_EQ(error->member, "");
        EXPECT_THAT(error->message, HasSubstr("malformed JSON")) << text;
        EXPECT_THAT(error->message, HasSubstr("line 1")) << text;
        ExpectSame(read, Filled());
    }
}

TEST(Json, WrongTypeIsAnErrorNamingTheMember) {
    struct Case {
        const char* text;
        const char* member;
        const char* message;
    };
    // The message column is only a part of the expected message. Indexes in paths count from 0, so
    // the second look is looks[1]. 3000000000 is whole but above 2147483647, the largest 32-bit
    // int. For [1] the outermost value itself is wrong, hence the empty path.
    const Case cases[] = {
        {R"({"count": "three"})", "count", "expected a whole number, found a string"},
        {R"({"count": 2.5})", "count", "expected a whole number, found the number 2.5"},
        {R"({"count": 3000000000})", "count", "out of range"},
        {R"({"ratio": true})", "ratio", "expected a number, found a boolean"},
        {R"({"flag": 1})", "flag", "expected true or false"},
        {R"({"label": 5})", "label", "expected a string"},
        {R"({"numbers": {"a": 1}})", "numbers", "expected an array, found an object"},
        {R"({"numbers": [1, "x"]})", "numbers[1]", "expected a whole number"},
        {R"({"main": []})", "main", "expected an object, found an array"},
        {R"({"looks": [{"size": 1}, {"size": false}]})", "looks[1].size", "whole number"},
        {R"([1])", "", "expected an object"},
    };
    for (const Case& c : cases) {
        Sample read;
        auto error = engine::FromJsonText(c.text, read, "saves/PlayerData");
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->source, "saves/PlayerData") << c.text;
        EXPECT_EQ(error->member, c.member) << c.text;
        EXPECT_THAT(error->message, HasSubstr(c.message)) << c.text;
    }
}

TEST(Json, FailedReadLeavesTheRecordAsItWas) {
    Sample read = Filled();
    // count and numbers are valid here, yet the bad label must keep them out of the record as
    // well: a read takes effect as a whole or not at all.
    ASSERT_TRUE(engine::FromJsonText(R"({"count": 9, "numbers": [5], "label": 5})", read, "bad"));
    ExpectSame(read, Filled());
}

TEST(Json, UnknownMembersAreIgnoredUnlessRejected) {
    Sample read;
    EXPECT_FALSE(engine::FromJsonText(R"({"cuont": 2, "main": {"nmae": "x"}})", read, "lenient"));

    struct Case {
        const char* text;
        const char* member;
    };
    const Case cases[] = {
        {R"({"count": 1, "cuont": 2})", "cuont"},
        {R"({"main": {"nmae": "x"}})", "main.nmae"},
        {R"({"looks": [{"name": "a"}, {"szie": 2}]})", "looks[1].szie"},
    };
    for (const Case& c : cases) {
        // The last argument turns unknown members into errors; without it, as in the call above,
        // they are skipped at both levels.
        auto error = engine::FromJsonText(c.text, read, "records/Elevator.json", true);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->member, c.member);
        EXPECT_EQ(error->ToString(),
                  std::string("records/Elevator.json: ") + c.member + ": unknown member");
    }
}

TEST(Json, InvalidUtf8IsWrittenWithoutThrowing) {
    // 0xC3 opens a two-byte UTF-8 sequence that the end of the string cuts short. The written text
    // must still parse; how the name comes back is left unchecked.
    Look look{"caf\xC3", 1};
    std::string text = engine::ToJsonText(look, false);
    Look read;
    EXPECT_FALSE(engine::FromJsonText(text, read, "written"));
    EXPECT_EQ(read.size, 1);
}

TEST(Json, ErrorLineLeavesOutWhatIsEmpty) {
    // Source, member and message are joined by ": ", and an empty part goes together with its
    // separator.
    EXPECT_EQ((engine::JsonError{"a.json", "gap", "expected a number"}).ToString(),
              "a.json: gap: expected a number");
    EXPECT_EQ((engine::JsonError{"a.json", "", "malformed JSON"}).ToString(),
              "a.json: malformed JSON");
    EXPECT_EQ((engine::JsonError{"", "", "missing file"}).ToString(), "missing file");
}

}  // namespace
