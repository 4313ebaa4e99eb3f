/*
 * Creates and deletes scratch folders whose names join the running test, the process id and a
 * counter, so parallel processes and several folders in one test do not collide.
 */
#include "engine/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <system_error>

namespace engine::test {

namespace {

std::string RunningTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Googletest has no current test outside a running one, so a fixed name stands in.
    if (info == nullptr) {
        return "bellhop";
    }
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            // Names of parameterised tests contain '/', which would otherwise make nested folders.
            c = '-';
        }
    }
    return name;
}

}  // namespace

TempFolder::TempFolder() {
    static int madeInThisProcess = 0;
    path_ = std::filesystem::temp_directory_path() /
            (RunningTestName() + "-" + std::to_string(getpid()) + "-" +
             std::to_string(++madeInThisProcess));
    // An earlier process with the same id may have left a folder behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine::test
