// The tests run on one layer session, without a display unless
// WINUI_TEST_DISPLAY asks for one (the on-screen tests under Xvfb).
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class SessionEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* display = std::getenv("WINUI_TEST_DISPLAY");
        const bool onScreen = display && *display == '1';
        session_ = std::make_unique<winui::UiSession>(onScreen ? winui::DisplayMode::Automatic
                                                               : winui::DisplayMode::Headless);
    }
    void TearDown() override { session_.reset(); }

private:
    std::unique_ptr<winui::UiSession> session_;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SessionEnvironment);
    return RUN_ALL_TESTS();
}
