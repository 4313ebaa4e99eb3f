/*
 * Tests the settings store twice over: against whichever backend a maker supplies, and against one
 * that fails on request. The contract fixture builds the store from the test parameter and records
 * what is logged, so a test can check the values as well as what was or was not reported. A shared
 * table of typed cases feeds the tests that store, reopen, delete and list values. The failure
 * tests keep a pointer to the backend inside the store and switch its failures on and off around
 * single calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/SettingsStoreContract.h"
#include "engine/core/Log.h"
#include "engine/storage/MemorySettingsBackend.h"
#include "engine/storage/SettingsStore.h"

namespace engine::test {

// Googletest puts this into the test's name, so a maker's name has to be unique within its suite
// and made of letters, digits and underscores.
std::string SettingsBackendName(const ::testing::TestParamInfo<SettingsBackendMaker>& info) {
    return info.param.name;
}

// The subscription is set up before the store, as their declaration order demands, so messages
// logged while a backend opens are recorded too.
SettingsStoreContract::SettingsStoreContract()
    : logSubscription_(log_.OnMessage().Subscribe([this](LogLevel level, std::string_view text) {
          // The text arrives as a view, so it is copied to outlast the call.
          messages_.emplace_back(level, std::string(text));
      })),
      store_(std::make_unique<SettingsStore>(GetParam().make(folder_.Path()), log_)) {}

// The old store has to go first: assigning alone would build the new backend while the old one
// still had the folder open. Messages recorded so far are kept, so later counts cover both stores.
void SettingsStoreContract::Reopen() {
    store_.reset();
    store_ = std::make_unique<SettingsStore>(GetParam().make(folder_.Path()), log_);
}

int SettingsStoreContract::CountMessages(LogLevel level) const {
    int count = 0;
    for (const auto& message : messages_) {
        count += message.first == level ? 1 : 0;
    }
    return count;
}

namespace {

struct TypedCase {
    const char* what;
    std::string key;
    // The type held here decides which setter stores the case and which getter must give it back.
    SettingsValue value;
};

// The keys all differ, so the whole table can be stored at once. The numbers go to the ends of the
// int range and near the float limit of about 3.4e38. The text with a NUL byte is given its length
// of 3, since a plain literal would end after "a". The last two keys check that a key is treated
// as data and that an empty one is a key like others.
const TypedCase typedCases[] = {
    {"zero", "Zero", 0},
    {"flag", "TutorialDone", 1},
    {"smallest int", "Lowest", std::numeric_limits<int>::min()},
    {"largest int", "Highest", std::numeric_limits<int>::max()},
    {"fraction", "Music", 0.75f},
    {"tiny negative float", "Offset", -1.5e-30f},
    {"huge float", "Huge", 3.0e38f},
    {"empty text", "Empty", std::string()},
    {"JSON text", "PlayerData", std::string("{\n  \"coins\": 10,\n  \"unlockedFloors\": []\n}")},
    {"text with a NUL byte", "Bytes", std::string("a\0b", 3)},
    {"non-ASCII text", "Name", std::string("H\xC3\xB4tel \xE2\x9C\x93")},
    {"key that reads as SQL", "x'); DROP TABLE settings; --", std::string("still here")},
    {"empty key", "", 5},
};

// Per type (in SettingsValue order), a default no case stores.
const SettingsValue defaults[] = {-7, -7.5f, std::string("default")};

// Picks the setter by the type the variant holds. The last line takes whatever is left to be a
// string, so a further type in SettingsValue would need its own branch here, or std::get would
// throw.
bool Set(SettingsStore& store, const std::string& key, const SettingsValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return store.SetInt(key, *number);
    }
    if (const float* real = std::get_if<float>(&value)) {
        return store.SetFloat(key, *real);
    }
    return store.SetString(key, std::get<std::string>(value));
}

// Reads key the way a caller expecting the type of like would, with that type's default.
SettingsValue GetLike(const SettingsStore& store, const std::string& key,
                      const SettingsValue& like) {
    // The argument like serves twice: its type picks the getter and its value is the default.
    // Getting it back therefore means that no value of that type was found.
    if (std::holds_alternative<int>(like)) {
        return store.GetInt(key, std::get<int>(like));
    }
    if (std::holds_alternative<float>(like)) {
        return store.GetFloat(key, std::get<float>(like));
    }
    return store.GetString(key, std::get<std::string>(like));
}

// Every case reads back as stored, and as every other type gives that type's default.
void ExpectAllCasesStored(const SettingsStore& store) {
    for (const TypedCase& c : typedCases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(store.HasKey(c.key));
        for (const SettingsValue& fallback : defaults) {
            // Variants are equal only if both type and value match. The case "Zero" holds the int
            // 0, so it must read as 0 for an int, but as -7.5 for a float and "default" for a
            // string.
            bool sameType = fallback.index() == c.value.index();
            EXPECT_EQ(GetLike(store, c.key, fallback), sameType ? c.value : fallback);
        }
    }
}

}  // namespace

TEST_P(SettingsStoreContract, StoredValuesReadBackWithTheirType) {
    for (const TypedCase& c : typedCases) {
        EXPECT_TRUE(Set(Store(), c.key, c.value)) << c.what;
    }
    ExpectAllCasesStored(Store());
    // Only errors are counted, because the reads with a wrong type just made log warnings on
    // purpose.
    EXPECT_EQ(CountMessages(LogLevel::Error), 0);
}

TEST_P(SettingsStoreContract, ValuesSurviveReopening) {
    if (!GetParam().persistent) {
        GTEST_SKIP() << "this backend keeps nothing once closed";
    }
    for (const TypedCase& c : typedCases) {
        ASSERT_TRUE(Set(Store(), c.key, c.value)) << c.what;
    }
    // Stored and deleted before closing, to show that a deletion lasts as well as a write: the key
    // must not come back with the reopened store.
    ASSERT_TRUE(Store().SetInt("Removed", 3));
    ASSERT_TRUE(Store().DeleteKey("Removed"));
    Reopen();
    ExpectAllCasesStored(Store());
    EXPECT_FALSE(Store().HasKey("Removed"));
    EXPECT_EQ(CountMessages(LogLevel::Error), 0);
}

TEST_P(SettingsStoreContract, MissingKeyGivesTheDefaultQuietly) {
    EXPECT_FALSE(Store().HasKey("TutorialDone"));
    // With no default given, a missing number reads as 0 and a missing string as empty text.
    EXPECT_EQ(Store().GetInt("TutorialDone"), 0);
    EXPECT_EQ(Store().GetInt("TutorialDone", 4), 4);
    EXPECT_EQ(Store().GetFloat("Music", 0.5f), 0.5f);
    EXPECT_EQ(Store().GetString("PlayerData"), "");
    EXPECT_EQ(Store().GetString("PlayerData", "{}"), "{}");
    // A missing key is a normal state, so not even a warning may be logged.
    EXPECT_TRUE(messages_.empty());
}

TEST_P(SettingsStoreContract, WrongTypeReadWarnsAndKeepsTheValue) {
    ASSERT_TRUE(Store().SetString("Music", "loud"));
    EXPECT_EQ(Store().GetInt("Music", 7), 7);
    EXPECT_EQ(Store().GetFloat("Music", 0.5f), 0.5f);
    // One warning for each of the two wrong reads. Asserting the count first also makes sure that
    // messages_[0] exists.
    ASSERT_EQ(CountMessages(LogLevel::Warning), 2);
    EXPECT_NE(messages_[0].second.find("'Music'"), std::string::npos) << messages_[0].second;
    // The wrong reads must have neither converted nor dropped the stored text.
    EXPECT_EQ(Store().GetString("Music"), "loud");
    EXPECT_EQ(CountMessages(LogLevel::Error), 0);
}

TEST_P(SettingsStoreContract, SetReplacesValueAndType) {
    ASSERT_TRUE(Store().SetInt("reviewConditions", 2));
    ASSERT_TRUE(Store().SetString("reviewConditions", "{\"matches\":3}"));
    EXPECT_EQ(Store().GetString("reviewConditions"), "{\"matches\":3}");
    // The int 2 stored first must be gone, not kept beside the string: a key has one value of one
    // type, so the default -1 comes back.
    EXPECT_EQ(Store().GetInt("reviewConditions", -1), -1);
    ASSERT_TRUE(Store().SetFloat("reviewConditions", 2.5f));
    EXPECT_EQ(Store().GetFloat("reviewConditions"), 2.5f);
    EXPECT_EQ(Store().GetString("reviewConditions", "none"), "none");
}

TEST_P(SettingsStoreContract, DeleteKeyRemovesOnlyThatKey) {
    ASSERT_TRUE(Store().SetInt("firstMatchPlayed", 1));
    ASSERT_TRUE(Store().SetInt("freeGachaUsed", 1));
    EXPECT_TRUE(Store().DeleteKey("firstMatchPlayed"));
    EXPECT_FALSE(Store().HasKey("firstMatchPlayed"));
    EXPECT_TRUE(Store().HasKey("freeGachaUsed"));
    // Deleting a key that was never stored counts as success and logs nothing.
    EXPECT_TRUE(Store().DeleteKey("neverStored"));
    EXPECT_TRUE(messages_.empty());
}

TEST_P(SettingsStoreContract, DeleteAllRemovesEveryKeyAndTheStoreStaysUsable) {
    for (const TypedCase& c : typedCases) {
        ASSERT_TRUE(Set(Store(), c.key, c.value)) << c.what;
    }
    EXPECT_TRUE(Store().DeleteAll());
    for (const TypedCase& c : typedCases) {
        EXPECT_FALSE(Store().HasKey(c.key)) << c.what;
    }
    // Writing must work straight after the deletion, without reopening the store.
    EXPECT_TRUE(Store().SetInt("TutorialDone", 1));
    EXPECT_TRUE(Store().HasKey("TutorialDone"));
}

TEST_P(SettingsStoreContract, ValuesSetTogetherReadBackAndSurviveReopening) {
    // Gives one key of the group an earlier value, so the group write has to replace as well as
    // add.
    ASSERT_TRUE(Store().SetString("PlayerData", "old"));
    ASSERT_TRUE(Store().SetTogether({{"PlayerData", std::string("{\"coins\": 0}")},
                                     {"freeGachaUsed", 1},
                                     {"Music", 0.5f},
                                     {"freeGachaUsed", 2}}));
    // Reopened only where the backend keeps its data; a memory backend would come back empty and
    // fail the reads below.
    if (GetParam().persistent) {
        Reopen();
    }
    EXPECT_EQ(Store().GetString("PlayerData"), "{\"coins\": 0}");
    EXPECT_EQ(Store().GetInt("freeGachaUsed"), 2) << "a key named twice keeps its last value";
    EXPECT_EQ(Store().GetFloat("Music"), 0.5f);
    // An empty group is a success that changes nothing.
    EXPECT_TRUE(Store().SetTogether({}));
    EXPECT_TRUE(messages_.empty());
}

TEST_P(SettingsStoreContract, ReadAllGivesEveryKeyWithItsTypedValueSortedByKey) {
    std::map<std::string, SettingsValue> expected;
    for (const TypedCase& c : typedCases) {
        ASSERT_TRUE(Set(Store(), c.key, c.value)) << c.what;
        // The map supplies the expected order, by character code: the empty key comes first and
        // the one starting with a small 'x' last.
        expected.insert_or_assign(c.key, c.value);
    }
    ASSERT_TRUE(Store().SetInt("Removed", 3));
    ASSERT_TRUE(Store().DeleteKey("Removed"));
    SettingsEntries entries;
    ASSERT_TRUE(Store().ReadAll(entries));
    // Compares keys, types, values and order in one go, and would also show the removed key if it
    // were still listed.
    EXPECT_EQ(entries, SettingsEntries(expected.begin(), expected.end()));
    EXPECT_TRUE(messages_.empty());
}

// The maker ignores the folder and declares itself not persistent, so the reopening test is
// skipped for it and the group test reads back without reopening.
INSTANTIATE_TEST_SUITE_P(Memory, SettingsStoreContract,
                         ::testing::Values(SettingsBackendMaker{
                             "Memory", false,
                             [](const std::filesystem::path&) {
                                 return std::make_unique<MemorySettingsBackend>();
                             }}),
                         SettingsBackendName);

namespace {

// A memory backend whose calls can be made to fail, as a full disk would.
class FailingBackend final : public SettingsBackend {
public:
    // Failed() is asked first and cuts the call short, so a failing call never reaches inner_.
    // What was stored earlier is still there once failing is switched off.
    bool Read(std::string_view key, std::optional<SettingsValue>& value) override {
        return !Failed() && inner_.Read(key, value);
    }
    bool Write(std::string_view key, const SettingsValue& value) override {
        return !Failed() && inner_.Write(key, value);
    }
    // Fails as a whole: no entry of the group gets through to inner_.
    bool WriteAll(std::span<const SettingsEntry> entries) override {
        return !Failed() && inner_.WriteAll(entries);
    }
    bool Delete(std::string_view key) override { return !Failed() && inner_.Delete(key); }
    bool DeleteAll() override { return !Failed() && inner_.DeleteAll(); }
    bool ReadAll(SettingsEntries& entries) override { return !Failed() && inner_.ReadAll(entries); }
    const std::string& LastError() const override { return lastError_; }

    bool failing = false;

private:
    // Sets the error text as well as answering, so LastError() speaks of the latest call and is
    // empty again after one that was not made to fail.
    bool Failed() {
        lastError_ = failing ? "disk full" : "";
        return failing;
    }

    MemorySettingsBackend inner_;
    std::string lastError_;
};

class SettingsStoreFailureTest : public ::testing::Test {
protected:
    SettingsStoreFailureTest()
        : subscription_(log_.OnMessage().Subscribe([this](LogLevel level, std::string_view text) {
              if (level == LogLevel::Error) {
                  errors_.emplace_back(text);
              }
          })) {
        auto backend = std::make_unique<FailingBackend>();
        // Taken before ownership moves into the store. The pointer is valid only as long as store_
        // keeps that backend.
        backend_ = backend.get();
        store_ = std::make_unique<SettingsStore>(std::move(backend), log_);
    }

    Log log_;
    std::vector<std::string> errors_;
    // Declared after log_ and errors_, since its callback writes into errors_, and set up before
    // the store, so errors from building the store would be caught too.
    Subscription subscription_;
    FailingBackend* backend_ = nullptr;
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace

TEST_F(SettingsStoreFailureTest, FailedChangeIsReportedAndKeepsThePreviousValue) {
    struct Change {
        const char* what;
        std::function<bool(SettingsStore&)> run;
        // Text the error must contain to tell which settings the change was about.
        const char* named;
    };
    const Change changes[] = {
        {"SetInt", [](SettingsStore& s) { return s.SetInt("Coins", 5); }, "'Coins'"},
        {"SetFloat", [](SettingsStore& s) { return s.SetFloat("Coins", 5.0f); }, "'Coins'"},
        {"SetString", [](SettingsStore& s) { return s.SetString("Coins", "5"); }, "'Coins'"},
        {"SetTogether",
         [](SettingsStore& s) {
             // Two keys in one call must give a single error that names both, in the order given.
             return s.SetTogether({{"Gems", 1}, {"Coins", 5}});
         },
         "'Gems', 'Coins'"},
        {"DeleteKey", [](SettingsStore& s) { return s.DeleteKey("Coins"); }, "'Coins'"},
        {"DeleteAll", [](SettingsStore& s) { return s.DeleteAll(); }, "all settings"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        errors_.clear();
        // Failures go off so that each change starts from a stored 3, then on for the change
        // alone.
        backend_->failing = false;
        ASSERT_TRUE(store_->SetInt("Coins", 3));
        backend_->failing = true;
        EXPECT_FALSE(change.run(*store_));
        // Exactly one report for each failed change, whatever its kind.
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(change.named), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find("disk full"), std::string::npos) << errors_[0];
        // Must be off again before reading, or GetInt would fail too and return its default of 0
        // instead of the kept 3.
        backend_->failing = false;
        EXPECT_EQ(store_->GetInt("Coins"), 3);
    }
}

TEST_F(SettingsStoreFailureTest, FailedReadGivesTheDefaultAndIsReported) {
    ASSERT_TRUE(store_->SetString("PlayerData", "{}"));
    backend_->failing = true;
    // The key is stored, but a read that fails cannot confirm it, so the answer is false and an
    // error is logged.
    EXPECT_FALSE(store_->HasKey("PlayerData"));
    EXPECT_EQ(store_->GetString("PlayerData", "fallback"), "fallback");
    // One error from HasKey and one from GetString; index 1 is the latter.
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[1].find("'PlayerData'"), std::string::npos) << errors_[1];
}

}  // namespace engine::test
