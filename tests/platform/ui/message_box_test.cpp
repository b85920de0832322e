// Message boxes: a scripted answer stands in for the user; without one and
// without a display the box fails with 0 rather than block.
#include "UiTest.h"
#include "sample_ids.h"

namespace {

using MessageBoxTest = UiTest;

TEST_F(MessageBoxTest, TheResponderSeesTheBoxAndItsAnswerIsTheResult)
{
    std::vector<winui::MessageBoxRequest> seen;
    winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& r) {
        seen.push_back(r);
        return (r.type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDNO : IDOK;
    });
    EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Title", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Save changes?");
    EXPECT_EQ(seen[0].caption, "Title");
    EXPECT_EQ(seen[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(seen[1].type, static_cast<UINT>(MB_OK));
}

TEST_F(MessageBoxTest, AfxMessageBoxByIdShowsTheStringWithTheApplicationsTitle)
{
    CWinApp app("Sample App");
    std::string text, caption;
    winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& r) {
        text = r.text;
        caption = r.caption;
        return IDYES;
    });
    EXPECT_EQ(AfxMessageBox(IDS_TITLE, MB_YESNO), IDYES);
    EXPECT_EQ(text, "Sample Title");
    EXPECT_EQ(caption, "Sample App");
}

TEST_F(MessageBoxTest, WithoutADisplayOrAnAnswerTheBoxFails)
{
    if (!winui::IsHeadless())
        GTEST_SKIP() << "runs without a display only";
    EXPECT_EQ(MessageBox(nullptr, "nobody reads this", "t", MB_OKCANCEL), 0);
}

} // namespace
