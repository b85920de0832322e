// The static link: what a click opens, what the user is told when it cannot
// be opened, and the colour every link of the process shares.
#include "ControlHost.h"

#include "shellui/StaticLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StaticLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_ = new ControlHost; // deletes itself with its window
        ASSERT_TRUE(host_->Build());
        previous_ = winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& request) {
            told_.push_back(request.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        winui::SetMessageBoxResponder(previous_);
        host_->DestroyWindow();
        winui::PumpPendingMessages();
    }
    void Make(CQVTStaticLink& link, LPCSTR text)
    {
        ASSERT_TRUE(link.Create(text, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 10, 200, 30), host_, 1001));
    }

    ControlHost* host_ = nullptr;
    std::vector<std::string> told_;
    winui::MessageBoxResponder previous_;
};

TEST_F(StaticLinkTest, EmptyTargetAndTextIgnoreClicks)
{
    CQVTStaticLink link;
    Make(link, "");
    link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_FALSE(link.Open());
    EXPECT_TRUE(told_.empty());
}

TEST_F(StaticLinkTest, MissingFileTellsWhyAndKeepsTheColour)
{
    const COLORREF before = CQVTStaticLink::LinkColour();
    CQVTStaticLink link("/tmp/qa-static-link-missing-readme.txt");
    Make(link, "Read me");
    link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(told_, (std::vector<std::string>{"The specified file could not be found."}));
    EXPECT_EQ(CQVTStaticLink::LinkColour(), before);
    EXPECT_EQ(before, RGB(0, 0, 255)) << "nothing was opened yet";
}

} // namespace
