#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/storage/SettingsBackend.h"
#include "engine/storage/SettingsStore.h"

namespace engine::test {

// Makes a backend over a data folder. A persistent backend gives back, when made again over
// the same folder, what the previous one stored.
struct SettingsBackendMaker {
    std::string name;
    bool persistent;
    std::function<std::unique_ptr<SettingsBackend>(const std::filesystem::path& folder)> make;
};

std::string SettingsBackendName(const ::testing::TestParamInfo<SettingsBackendMaker>& info);
// Shows a maker by its name in test listings, not as raw bytes.
inline void PrintTo(const SettingsBackendMaker& maker, std::ostream* out) {
    *out << maker.name;
}

// What the settings store does whatever backend it writes through. The tests are in
// SettingsStoreTest.cpp; each backend's tests instantiate them with their own maker.
class SettingsStoreContract : public ::testing::TestWithParam<SettingsBackendMaker> {
protected:
    SettingsStoreContract();

    SettingsStore& Store() { return *store_; }
    // Drops the store and makes a new one over the same folder.
    void Reopen();
    int CountMessages(LogLevel level) const;

    TempFolder folder_;
    Log log_;
    std::vector<std::pair<LogLevel, std::string>> messages_;

private:
    Subscription logSubscription_;
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace engine::test
