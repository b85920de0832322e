// Tests of the program's libraries run in a settings folder of their own and
// on one headless UI session (string tables, posted messages, timers).
#include "TempDir.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class SessionEnvironment : public ::testing::Environment {
public:
    void SetUp() override { session_ = std::make_unique<winui::UiSession>(winui::DisplayMode::Headless); }
    void TearDown() override { session_.reset(); }

private:
    std::unique_ptr<winui::UiSession> session_;
};

} // namespace

int main(int argc, char** argv)
{
    TempDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ::setenv("QA_NO_FORMATCONV5", "1", 1);
    // A program started here scans only the folders its test gives it.
    ::setenv("QA_NO_SYSTEM_PLUGIN_FOLDERS", "1", 1);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SessionEnvironment);
    return RUN_ALL_TESTS();
}
