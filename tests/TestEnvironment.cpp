// Every test run keeps its saves, settings and analytics in a folder of its own, never in the player's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {
class IsolatedDataDirectory : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("citygame-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ::setenv("CITYGAME_SAVE_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::filesystem::path dir_;
};

[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new IsolatedDataDirectory);
}  // namespace
