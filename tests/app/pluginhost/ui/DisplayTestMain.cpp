// Tests that need the display: one UI session that puts windows on it when
// there is one, in a settings folder of their own.
#include "TempDir.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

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
    TempDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SessionEnvironment);
    return RUN_ALL_TESTS();
}
