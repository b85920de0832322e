// The fade curve's law and preview geometry, and the fade dialog worked by
// its edits and by dragging its curve.
#include "BoxRecordingTest.h"
#include "ScriptedDialog.h"
#include "dialogs/FadeCurve.h"
#include "dialogs/FadeDialog.h"
#include "resource_editing_dialogs.h"

#include <cmath>
#include <vector>

namespace {

TEST(FadeCurve, TheLawAtItsEndsAndMiddle)
{
    struct Case {
        double t, k, level;
    } cases[] = {{0, 2, 0}, {1, 2, 1}, {0.25, 2, 0.5}, {0.5, 1, 0.5}, {0.25, 0.5, 0.0625}, {0.5, 0, 0}, {0.5, -1, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FadeLevel(c.t, c.k), c.level) << c.t << " " << c.k;
}

TEST(FadeCurve, APointOnTheStraightLineGivesAStraightCurveAndTheFullEndGivesNone)
{
    const FadePreviewGeometry in{300, 180, false};
    const int x = 150;
    // The straight line from the bottom-left to the top-right of the drawing area.
    const int y = static_cast<int>((180 - 180 / 18) - static_cast<double>(x) / (300 - 2) * (180 - 180 / 9));
    double k = 0;
    int hx = 0, hy = 0;
    ASSERT_TRUE(in.CurveThrough(x, y, &k, &hx, &hy));
    EXPECT_NEAR(k, 1.0, 0.02);
    EXPECT_EQ(hx, x);
    // The curve drawn passes the handle.
    EXPECT_NEAR(in.CurveY(x, k), y, 2);

    // A fade-out's first column is its full end: no exponent reaches it.
    const FadePreviewGeometry out{300, 180, true};
    k = 7;
    EXPECT_FALSE(out.CurveThrough(0, 90, &k, &hx, &hy));
    EXPECT_EQ(k, 7) << "the curve is left as it was";
}

class FadeDialogTest : public BoxRecordingTest {};

TEST_F(FadeDialogTest, TheLevelsMustRunTheFadesWay)
{
    struct Case {
        int direction;
        const char* start;
        const char* end;
        bool accepted;
    } cases[] = {{FADE_IN, "60", "40", false}, {FADE_IN, "40", "40", true},  {FADE_OUT, "0", "100", false},
                 {FADE_OUT, "80", "10", true}, {FADE_IN, "150", "100", true}};
    for (const Case& c : cases) {
        boxes.clear();
        double curve = 0;
        CQVTFadeInOutDialog dialog(nullptr, &curve, c.direction, false);
        std::string caption;
        const INT_PTR result = RunScripted(dialog, [&](CDialog& d) {
            d.GetWindowText(caption);
            d.SetDlgItemText(IDC_FADE_START, c.start);
            d.SetDlgItemText(IDC_FADE_END, c.end);
            PressOk(d);
        });
        EXPECT_EQ(caption, c.direction == FADE_IN ? "Fade-in" : "Fade-out");
        EXPECT_EQ(result == IDOK, c.accepted) << c.start << " " << c.end;
        EXPECT_EQ(boxes.size(), c.accepted ? 0u : 1u);
        if (c.accepted) {
            // 150 is more than a level: the edit shows 100.
            const int start = std::min(std::atoi(c.start), 100);
            EXPECT_EQ(dialog.Levels().start, start);
            EXPECT_EQ(dialog.Levels().end, std::atoi(c.end));
        }
    }
}

TEST_F(FadeDialogTest, ADraggedCurveIsKeptAfterCancelButTheLevelsAreNot)
{
    double curve = 0;
    SetLastFadeLevels(FADE_OUT, {100, 0});
    CQVTFadeInOutDialog dialog(nullptr, &curve, FADE_OUT, false);
    EXPECT_EQ(curve, 2.0) << "the default curve";
    EXPECT_EQ(RunScripted(dialog,
                          [&](CDialog& d) {
                              CWnd* preview = d.GetDlgItem(IDC_FADE_PREVIEW);
                              ASSERT_NE(preview, nullptr);
                              CRect r;
                              preview->GetClientRect(&r);
                              // Low in the middle: the curve stays low longer (k below 1).
                              const int x = r.Width() / 2, y = r.Height() * 3 / 4;
                              preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                              preview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                              d.SetDlgItemText(IDC_FADE_START, "90");
                          }),
              IDCANCEL);
    EXPECT_GT(curve, 0.0);
    EXPECT_LT(curve, 1.0);
    double next = 0;
    CQVTFadeInOutDialog again(nullptr, &next, FADE_OUT, false);
    EXPECT_DOUBLE_EQ(next, curve);
    EXPECT_EQ(again.Levels().start, 100);

    // The cross-fade dialog's use edits only its own value.
    double own = 3.0;
    CQVTFadeInOutDialog kept(nullptr, &own, FADE_OUT, true);
    EXPECT_EQ(own, 3.0);
    RunScripted(kept, [](CDialog& d) {
        CWnd* preview = d.GetDlgItem(IDC_FADE_PREVIEW);
        CRect r;
        preview->GetClientRect(&r);
        preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.Width() / 2, r.Height() / 4));
        preview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.Width() / 2, r.Height() / 4));
    });
    EXPECT_GT(own, 1.0);
    double untouched = 0;
    CQVTFadeInOutDialog last(nullptr, &untouched, FADE_OUT, false);
    EXPECT_DOUBLE_EQ(untouched, curve);
}

} // namespace
