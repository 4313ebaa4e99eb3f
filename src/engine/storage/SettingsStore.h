#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/SettingsBackend.h"
#include "engine/storage/SettingsValue.h"

namespace engine {

// The device's key-value store of player choices and small saved records. Values are typed
// (int, float, string): reading a key stored with another type gives the default. There is
// no cache: every read asks the backend and every Set, Delete and DeleteAll is one durable
// write, so what the store answers is always what storage holds. A write that fails logs one
// error line naming the key, returns false and leaves the previous value in place.
class SettingsStore {
public:
    SettingsStore(std::unique_ptr<SettingsBackend> backend, Log& log);

    enum class ReadResult { Found, Absent, Failed };

    bool HasKey(std::string_view key) const;
    // The value stored under `key` with the type it was stored with. Tells an absent key from
    // a read that failed (a locked or broken file), for callers that must not treat the
    // second like a first start and write over what is stored.
    ReadResult TryGet(std::string_view key, SettingsValue& value) const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Each returns whether the value reached storage.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // Several values as one durable write: either every one reaches storage or none does
    // (a save that spans two keys, which a kill must never leave half done).
    bool SetTogether(std::initializer_list<SettingsEntry> entries);
    // Stores the value with its own type, as TryGet gave it.
    bool Set(std::string_view key, const SettingsValue& value);

    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every stored key with its value, sorted by key; false after an error line when the
    // storage cannot be read.
    bool ReadAll(SettingsEntries& entries) const;

    // The value for a message: "an int (42)", "a float (0.5)", "a string".
    static std::string Describe(const SettingsValue& value);

private:
    std::optional<SettingsValue> Read(std::string_view key) const;
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    bool Write(std::string_view key, const SettingsValue& value);

    std::unique_ptr<SettingsBackend> backend_;
    Log& log_;
};

}  // namespace engine
