// Tests that need a display: one UI session on a display server of their
// own, in a settings folder of their own.
#include "PrivateDisplay.h"
#include "TempDir.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

class SessionEnvironment : public ::testing::Environment {
public:
    void SetUp() override { session_ = std::make_unique<winui::UiSession>(winui::DisplayMode::Automatic); }
    void TearDown() override { session_.reset(); }

private:
    std::unique_ptr<winui::UiSession> session_;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no server.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    PrivateDisplay server;
    if (server.name().empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    ::setenv("DISPLAY", server.name().c_str(), 1);
    ::unsetenv("WINUI_HEADLESS");
    TempDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ::setenv("QA_NO_SYSTEM_PLUGIN_FOLDERS", "1", 1);
    ::testing::AddGlobalTestEnvironment(new SessionEnvironment);
    return RUN_ALL_TESTS();
}
