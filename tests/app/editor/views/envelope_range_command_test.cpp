// "Select Range" of the envelope run modally over a parent window that
// fills the dialog when the modal loop idles.
#include "editorviews/EnvelopeRangeCommand.h"
#include "resource_editor_views.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NullHost : public EnvelopeHost {
public:
    void PushEnvelopeUndo(unsigned, const char*) override {}
    void SetEnvelopeModified() override {}
    std::int64_t GetCursorFrame() const override { return 0; }
    void SetCursorFrame(std::int64_t) override {}
    void GetMasterFaderAndPan(float* f, float* p) const override
    {
        *f = 1;
        *p = 0.5f;
    }
    int GetSampleRate() const override { return 1000; }
    BeatInfo GetBeatInfo() const override { return BeatInfo{}; }
};

// Types the two sample positions into the dialog it owns, then OK or Cancel.
class TypingParent : public CWnd {
public:
    std::string start, end;
    UINT button = IDOK;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && lParam) {
            const HWND dialog = reinterpret_cast<HWND>(lParam);
            ::SetDlgItemText(dialog, IDC_RANGE_START_SAMPLES, start.c_str());
            ::SetDlgItemText(dialog, IDC_RANGE_END_SAMPLES, end.c_str());
            ::SendMessage(dialog, WM_COMMAND, button, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(EnvelopeRangeCommand, SelectsTheLanesPointsBetweenTheChosenPositions)
{
    CAutomationTrack track;
    for (std::int64_t position : {0, 1000, 2000, 3000}) {
        AutomationData p;
        p.position = position;
        track.InsertPoint(AUTOMATION_VOLUME, track.GetPointCount(AUTOMATION_VOLUME), p);
    }
    NullHost host;
    EnvelopeEditor editor;
    editor.Setup(nullptr, &host, &track, RECT{0, 0, 400, 100}, RECT{}, 8, 10, 0, 4000, 10, AUTOMATION_VOLUME);
    TypingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    parent.start = "2500"; // given in the wrong order
    parent.end = "900";
    EXPECT_TRUE(RunEnvelopeSelectRange(&parent, editor, 4000, 1000));
    AutomationData p;
    for (int i = 0; i < 4; ++i) {
        track.GetPoint(AUTOMATION_VOLUME, i, &p);
        EXPECT_EQ(p.selected, i == 1 || i == 2) << i;
    }
    // Both beyond the end: no range, the selection stays.
    parent.start = "5000";
    parent.end = "6000";
    EXPECT_FALSE(RunEnvelopeSelectRange(&parent, editor, 4000, 1000));
    parent.button = IDCANCEL;
    EXPECT_FALSE(RunEnvelopeSelectRange(&parent, editor, 4000, 1000));
    EXPECT_TRUE(editor.HasSelection());
    parent.DestroyWindow();
}
