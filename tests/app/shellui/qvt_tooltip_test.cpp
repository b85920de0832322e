// The editor's tool tip: a new text reaches the tool only when it differs,
// and the stored point follows the pointer.
#include "ControlHost.h"

#include "shellui/QvtToolTip.h"

#include <gtest/gtest.h>

namespace {

TEST(QvtToolTip, TheTextChangesOnlyWhenItDiffersAndThePointFollows)
{
    auto* host = new ControlHost; // deletes itself with its window
    ASSERT_TRUE(host->Build());
    CQVTToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(host));
    ASSERT_TRUE(tip.AddTool(host, "first"));
    EXPECT_EQ(tip.GetTipPoint(), CPoint(-1, -1));

    tip.UpdateTip("second", host, 0, nullptr);
    CString text;
    tip.GetText(text, host, 0);
    EXPECT_STREQ(text.GetString(), "second");
    EXPECT_EQ(tip.GetTipPoint(), CPoint(-1, -1)) << "no point given, none stored";

    // A shown tip is redrawn where it stands when the point moves.
    tip.ShowText("second", CPoint(40, 60));
    const POINT at{10, 20};
    tip.UpdateTip("second", host, 0, &at);
    EXPECT_EQ(tip.GetTipPoint(), CPoint(10, 20));
    CRect place;
    tip.GetWindowRect(&place);
    EXPECT_EQ(place.TopLeft(), CPoint(40, 60));
    EXPECT_TRUE(tip.IsWindowVisible());
    host->DestroyWindow();
}

} // namespace
