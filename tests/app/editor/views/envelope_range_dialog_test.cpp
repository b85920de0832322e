// "Select Range" worked by its controls: time and sample fields following
// each other, the seconds limit, order and length limits on OK.
#include "ViewFixture.h"
#include "editorviews/EnvelopeRangeDialog.h"
#include "resource_editor_views.h"

#include <functional>

namespace {

class ScriptedRange : public CEnvelopeSelectRangeDlg {
public:
    using CEnvelopeSelectRangeDlg::CEnvelopeSelectRangeDlg;
    static constexpr UINT kRun = WM_APP + 9;
    std::function<void(CDialog&)> script;
    BOOL OnInitDialog() override
    {
        CEnvelopeSelectRangeDlg::OnInitDialog();
        PostMessage(kRun);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRun)
            return CEnvelopeSelectRangeDlg::WindowProc(message, wParam, lParam);
        script(*this);
        return 0;
    }
};

std::string Text(CDialog& d, int id)
{
    std::string s;
    d.GetDlgItemText(id, s);
    return s;
}

} // namespace

class EnvelopeRangeDialogTest : public ViewFixture {
protected:
    INT_PTR Run(std::int64_t length, const std::function<void(CDialog&)>& script)
    {
        ScriptedRange dialog(nullptr, &start, &end, length, 44100);
        dialog.script = [&](CDialog& d) {
            script(d);
            if (d.IsWindowVisible())
                d.SendMessage(WM_COMMAND, IDOK);
            if (d.IsWindowVisible()) // refused: the dialog stays
                d.SendMessage(WM_COMMAND, IDCANCEL);
        };
        return dialog.DoModal();
    }
    std::int64_t start = 0, end = 0;
};

TEST_F(EnvelopeRangeDialogTest, TheTwoFormsOfAPositionFollowEachOther)
{
    start = 66150; // 1.5 s
    end = -1;      // taken as 0
    EXPECT_EQ(Run(10000000, [](CDialog& d) {
                  EXPECT_EQ(Text(d, IDC_RANGE_START_MIN), "0");
                  EXPECT_EQ(Text(d, IDC_RANGE_START_SEC), "1");
                  EXPECT_EQ(Text(d, IDC_RANGE_START_MS), "500");
                  EXPECT_EQ(Text(d, IDC_RANGE_START_SAMPLES), "66150");
                  EXPECT_EQ(Text(d, IDC_RANGE_END_SAMPLES), "0");
                  // Samples typed: the time fields follow, the samples text stays as typed.
                  d.SetDlgItemText(IDC_RANGE_END_SAMPLES, "2690541");
                  EXPECT_EQ(Text(d, IDC_RANGE_END_MIN), "1");
                  EXPECT_EQ(Text(d, IDC_RANGE_END_SEC), "1");
                  EXPECT_EQ(Text(d, IDC_RANGE_END_MS), "10");
                  EXPECT_EQ(Text(d, IDC_RANGE_END_SAMPLES), "2690541");
                  // Seconds typed: the samples follow; 90 shows as 59.
                  d.SetDlgItemText(IDC_RANGE_START_SEC, "90");
                  EXPECT_EQ(Text(d, IDC_RANGE_START_SEC), "59");
                  EXPECT_EQ(Text(d, IDC_RANGE_START_SAMPLES), std::to_string(static_cast<std::int64_t>(59.5 * 44100)));
                  d.SetDlgItemText(IDC_RANGE_START_MIN, "2");
                  EXPECT_EQ(Text(d, IDC_RANGE_START_SAMPLES), std::to_string(static_cast<std::int64_t>(179.5 * 44100)));
              }),
              IDOK);
    // The start now lies after the end: swapped.
    EXPECT_EQ(start, 2690541);
    EXPECT_EQ(end, static_cast<std::int64_t>(179.5 * 44100));
}

TEST_F(EnvelopeRangeDialogTest, OrderLimitsAndNothingChosen)
{
    struct Case {
        const char *a, *b;
        std::int64_t start, end;
    };
    const Case cases[] = {
        {"5000", "100", 100, 5000},       // swapped
        {"700", "700", -1, -1},           // equal: none
        {"900000", "800000", -1, -1},     // both beyond the end: both at the length, none
        {"1000", "900000", 1000, 441000}, // the end at the length
    };
    for (const Case& c : cases) {
        start = end = 0;
        EXPECT_EQ(Run(441000,
                      [&](CDialog& d) {
                          d.SetDlgItemText(IDC_RANGE_START_SAMPLES, c.a);
                          d.SetDlgItemText(IDC_RANGE_END_SAMPLES, c.b);
                      }),
                  IDOK);
        EXPECT_EQ(start, c.start) << c.a << " " << c.b;
        EXPECT_EQ(end, c.end) << c.a << " " << c.b;
    }
}

TEST_F(EnvelopeRangeDialogTest, AMillisecondFieldOutOfRangeKeepsTheDialogOpen)
{
    start = 5;
    end = 10;
    EXPECT_EQ(Run(441000, [](CDialog& d) { d.SetDlgItemText(IDC_RANGE_END_MS, "x"); }), IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Please specify the duration between 0 to 1000 ms.");
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 10);
}
