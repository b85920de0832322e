// The wave editor's transport in the running program, on the null devices:
// recording into the document with the main frame's recording indicator,
// and the play cursor followed by the views.
#include "AppFixture.h"

#include "editorwindow/WaveEditorFrame.h"
#include "playback/WaveOperationController.h"
#include "resource_mainframe.h"
#include "shellui/StatusPanes.h"
#include "win32/nulldevice.h"

#include <cstdlib>

namespace {

class EditorTransportTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterWaveEditorFrame();
        NullDevice_Reset();
        NullDevice_SetInputSignal(NULLSIGNAL_TONE, 441);
        source = files_.path() + "/tone.wav";
        const std::string make = "sox -n -r 44100 -c 2 -b 16 '" + source + "' synth 2 sine 440 2>/dev/null";
        if (std::system(make.c_str()) != 0)
            GTEST_SKIP() << "sox is not installed";
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetWaveEditorMaker(nullptr);
        NullDevice_Reset();
    }

    CQVTWaveEditFrame* StartWith(const std::string& path)
    {
        if (!Start({path}))
            return nullptr;
        winui::PumpPendingMessages();
        return dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    }

    static std::string Pane(int index)
    {
        return GetMainFrame()->GetStatusBar().GetPaneText(index).GetString();
    }

    std::string source;
};

TEST_F(EditorTransportTest, RecordRunsWithTheIndicatorOnAndStopSplicesTheRecordingIn)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    CQVTMDIFrame* frame = GetMainFrame();
    CWaveOperationController* controller = app_->GetAudioController();
    ASSERT_NE(controller, nullptr);
    const std::int64_t length = editor->GetLength();
    editor->Model().SetCursorFrame(length);

    editor->SendMessage(WM_COMMAND, IDM_PLAY_RECORD, 0);
    ASSERT_TRUE(editor->IsRecording());
    EXPECT_TRUE(frame->m_bRecording);
    EXPECT_EQ(frame->GetStatusState().recordingFlag, 1);
    EXPECT_NE(Pane(3).find("Remaining recordable time"), std::string::npos) << Pane(3);
    ASSERT_TRUE(winui::PumpUntil(
        [&] {
            CQVTNewImmWaveOperation* input = controller->GetRecordingOperation();
            return input && controller->GetInputFramesReceived(input) >= 4410;
        },
        5000));
    // The play cursor runs with the recording.
    ASSERT_TRUE(winui::PumpUntil([&] { return editor->Model().playCursor > length; }, 2000));

    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    winui::PumpPendingMessages();
    EXPECT_FALSE(editor->IsRecording());
    EXPECT_FALSE(frame->m_bRecording);
    EXPECT_EQ(frame->GetStatusState().recordingFlag, 0);
    EXPECT_EQ(Pane(3), "");
    EXPECT_GE(editor->GetLength(), length + 4410);
    char text[64] = {};
    editor->Model().Undo().GetUndoText(0, text, sizeof text);
    EXPECT_STREQ(text, "Record");
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

} // namespace
