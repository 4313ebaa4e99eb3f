/*
 * Implements settings storage over an ordered map whose calls all report success, so lastError_
 * stays empty. The map's key order is what gives ReadAll() its sorted result.
 */
#include "engine/storage/MemorySettingsBackend.h"

namespace engine {

bool MemorySettingsBackend::Read(std::string_view key, std::optional<SettingsValue>& value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        // An absent key is a successful read of nothing, and any value the caller passed in is
        // cleared.
        value.reset();
    } else {
        value = found->second;
    }
    return true;
}

bool MemorySettingsBackend::Write(std::string_view key, const SettingsValue& value) {
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool MemorySettingsBackend::WriteAll(std::span<const SettingsEntry> entries) {
    // Applied in order, so a key named twice ends with its last value.
    for (const SettingsEntry& entry : entries) {
        values_.insert_or_assign(std::string(entry.key), entry.value);
    }
    return true;
}

bool MemorySettingsBackend::Delete(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
    return true;
}

bool MemorySettingsBackend::DeleteAll() {
    values_.clear();
    return true;
}

bool MemorySettingsBackend::ReadAll(SettingsEntries& entries) {
    // Replaces whatever the caller's list held.
    entries.assign(values_.begin(), values_.end());
    return true;
}

}  // namespace engine
