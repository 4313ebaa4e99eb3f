#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/SettingsValue.h"

namespace engine {

// Every stored setting, sorted by key.
using SettingsEntries = std::vector<std::pair<std::string, SettingsValue>>;

// Where the settings store keeps its values: one implementation per platform (a SQLite file
// on desktop, memory for tests and for runs without a data folder). Every call either reaches
// storage and returns true, or returns false and leaves the reason in LastError(). A write is
// reported done only once it is durable.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    // Sets value to what is stored under key, or to nothing when the key is absent.
    [[nodiscard]] virtual bool Read(std::string_view key, std::optional<SettingsValue>& value) = 0;
    // Stores value under key, replacing whatever value (of any type) was there.
    [[nodiscard]] virtual bool Write(std::string_view key, const SettingsValue& value) = 0;
    // Stores every entry as one durable change: all of them reach storage, or none does and
    // every key keeps its previous value. A key named twice takes its last value.
    [[nodiscard]] virtual bool WriteAll(std::span<const SettingsEntry> entries) = 0;
    // Removes key; removing an absent key succeeds.
    [[nodiscard]] virtual bool Delete(std::string_view key) = 0;
    [[nodiscard]] virtual bool DeleteAll() = 0;
    // Sets entries to every stored key with its value, sorted by key (a copy of the store, as
    // a recording of play keeps it).
    [[nodiscard]] virtual bool ReadAll(SettingsEntries& entries) = 0;

    // Why the last failed call failed, naming the storage it went to.
    virtual const std::string& LastError() const = 0;
};

}  // namespace engine
