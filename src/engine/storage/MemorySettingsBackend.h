#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/SettingsBackend.h"

namespace engine {

// Settings kept in memory only, gone when the backend goes: for tests and for runs that want
// no data folder. Never fails.
class MemorySettingsBackend final : public SettingsBackend {
public:
    bool Read(std::string_view key, std::optional<SettingsValue>& value) override;
    bool Write(std::string_view key, const SettingsValue& value) override;
    bool WriteAll(std::span<const SettingsEntry> entries) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;
    bool ReadAll(SettingsEntries& entries) override;
    const std::string& LastError() const override { return lastError_; }

private:
    std::map<std::string, SettingsValue, std::less<>> values_;
    std::string lastError_;
};

}  // namespace engine
