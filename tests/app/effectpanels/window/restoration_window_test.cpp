// The restoration chain window's Apply: the render runs under the wait
// dialog the other renders use, and its Cancel stops it with nothing changed.
#include "HostFixture.h"
#include "PlaybackFixture.h"

#include "editor/WaveEditorModel.h"
#include "effectpanels/ChainEffects.h"
#include "effectpanels/RestorationWindow.h"
#include "playback/OperationProgressDisplay.h"
#include "pluginhost/EngineHost.h"
#include "resource_effectpanels.h"
#include "resource_frame.h"
#include "shellui/BitmapButtons.h"
#include "shell/WorkFolder.h"
#include "winui/Session.h"

#include <cstring>
#include <filesystem>

namespace {

// Long enough that the render still runs at the timer's first tick.
constexpr int kLongFrames = 400000;

class TestEditor final : public RestorationEditor {
public:
    TestEditor(WaveEditorModel& model, CWaveOperationController& controller) : model_(model), controller_(controller) {}
    WaveEditorModel& RestorationModel() override { return model_; }
    CWaveOperationController* RestorationController() override { return &controller_; }
    void RestorationPreviewChanged(bool) override {}
    void RestorationDocumentChanged() override { ++changes; }
    int changes = 0;

private:
    WaveEditorModel& model_;
    CWaveOperationController& controller_;
};

TestEditor* Editor = nullptr;

RestorationEditor* TheEditor()
{
    return Editor;
}

// The program's own display of a waiting render, counted: the apply shows
// its wait dialog instead, and never two displays at once.
class CountingProgressDisplay final : public OperationProgressDisplay {
public:
    void Begin(int, std::int64_t) override { ++begun; }
    bool Update(std::int64_t) override { return true; }
    void End() override {}
    int begun = 0;
};

// The windows created while the apply runs, so a timer can find its wait dialog.
std::vector<HWND> CreatedWindows;
bool WaitDialogSeen = false;
bool PressCancel = false;

LRESULT RecordCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
        CreatedWindows.push_back(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void LookForTheWaitDialog(HWND, UINT, UINT_PTR, DWORD)
{
    CString caption;
    caption.LoadString(IDS_RESTORATION_PROGRESS);
    for (HWND window : CreatedWindows) {
        char text[128] = {};
        if (!::IsWindow(window) || ::GetWindowText(window, text, sizeof text) <= 0 || caption != text)
            continue;
        WaitDialogSeen = true;
        if (PressCancel)
            ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
    }
}

class RestorationWindowTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        engineHost = std::make_unique<EngineHost>(*host);
        SetOperationPluginHost(engineHost.get());
        controller = std::make_unique<CWaveOperationController>();
        controller->SetMainEffect(GUID{});
        char folder[MAX_PATH] = {};
        std::strncpy(folder, (dir.path() + "/").c_str(), MAX_PATH - 1);
        ASSERT_EQ(AppWorkFolder().Set(folder), 0u);
        ASSERT_TRUE(frame.CreateEx(0, "QvtTestFrame", "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0));
        thread = AfxGetThread();
        previousMain = thread->m_pMainWnd;
        thread->m_pMainWnd = &frame;
        WritePlainWave(dir.path() + "/a.wav", 2, 44100, 16, StereoRamp(kLongFrames, -20000, 20000));
        WaveDocument& doc = model.Document();
        doc.Reset((dir.path() + "/a.wav").c_str(), 44100, 16, 2);
        doc.AppendFileRange((dir.path() + "/a.wav").c_str(), kLongFrames, 44100, 0, kLongFrames, 16, 2, false,
                            nullptr);
        model.PushUndo(0);
        SetOperationProgressDisplay(&display);
        editor = std::make_unique<TestEditor>(model, *controller);
        Editor = editor.get();
        SetRestorationEditorSource(&TheEditor);
        window = ShowRestorationWindow(&frame);
        ASSERT_NE(window, nullptr);
        window->Panel().Choose(0, 2);
        ASSERT_TRUE(host->GetSlot(kFirstChainSlot).Loaded());
        CreatedWindows.clear();
        WaitDialogSeen = false;
    }
    void TearDown() override
    {
        if (window && window->m_hWnd)
            window->DestroyWindow();
        SetRestorationEditorSource(nullptr);
        SetOperationProgressDisplay(nullptr);
        Editor = nullptr;
        if (thread)
            thread->m_pMainWnd = previousMain;
        if (frame.m_hWnd)
            frame.DestroyWindow();
        controller.reset();
        SetOperationPluginHost(nullptr);
        engineHost.reset();
        HostTest::TearDown();
    }

    // Apply, with the timer looking for the wait dialog (and pressing Cancel when asked).
    void ApplyWatched(bool cancel)
    {
        PressCancel = cancel;
        const HHOOK hook = SetWindowsHookEx(WH_CBT, RecordCreation, nullptr, 0);
        ASSERT_NE(frame.SetTimer(1, 10, LookForTheWaitDialog), 0u);
        window->Panel().Apply();
        frame.KillTimer(1);
        UnhookWindowsHookEx(hook);
    }
    std::vector<std::int16_t> Frames(std::int64_t from, std::int64_t to)
    {
        std::vector<std::int16_t> frames(static_cast<std::size_t>(2 * (to - from)));
        EXPECT_TRUE(model.Document().ReadFrames(from, to, frames.data(),
                                                static_cast<std::int64_t>(frames.size() * sizeof(std::int16_t)), 0));
        return frames;
    }
    std::vector<std::string> WorkFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind("QR_", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }

    std::unique_ptr<EngineHost> engineHost;
    std::unique_ptr<CWaveOperationController> controller;
    WaveEditorModel model;
    std::unique_ptr<TestEditor> editor;
    CWnd frame;
    CWinThread* thread = nullptr;
    CWnd* previousMain = nullptr;
    CQVTKavlenNRWindow* window = nullptr;
    CountingProgressDisplay display;
};

TEST_F(RestorationWindowTest, ApplyRendersUnderTheWaitDialogAndSplicesTheResultAsOneStep)
{
    const int undoCount = model.Undo().GetUndoCount();
    ApplyWatched(false);
    EXPECT_TRUE(WaitDialogSeen) << "the render ran under the wait dialog";
    EXPECT_EQ(display.begun, 0) << "and under no second display";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount + 1);
    EXPECT_EQ(editor->changes, 1);
    EXPECT_TRUE(frame.IsWindowEnabled()) << "the wait dialog gave the main window back";
}

TEST_F(RestorationWindowTest, CancelInTheWaitDialogStopsTheApplyWithNothingChanged)
{
    const std::vector<std::int16_t> before = Frames(0, 5000);
    const int undoCount = model.Undo().GetUndoCount();
    ApplyWatched(true);
    EXPECT_TRUE(WaitDialogSeen);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front());
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount);
    EXPECT_EQ(editor->changes, 0);
    EXPECT_FALSE(model.modified);
    EXPECT_EQ(model.GetLength(), kLongFrames);
    EXPECT_EQ(Frames(0, 5000), before);
    EXPECT_TRUE(WorkFiles().empty()) << "no work file is left";
    EXPECT_TRUE(frame.IsWindowEnabled());
}

// The Help switch, made only for the Japanese interface, opens the manual
// or says why it cannot (the test's program folder holds none).
class RestorationWindowJapaneseTest : public RestorationWindowTest {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
        RestorationWindowTest::SetUp();
    }
    void TearDown() override
    {
        RestorationWindowTest::TearDown();
        SetThreadUILanguage(previous_);
    }

private:
    LANGID previous_ = 0;
};

TEST_F(RestorationWindowJapaneseTest, HelpOpensTheManualOrSaysItIsNotInstalled)
{
    ASSERT_NE(window->Panel().GetDlgItem(CQVTKavlenNRDialog::kHelp), nullptr);
    boxes.clear();
    window->Panel().SendMessage(UWM_SWITCH_STATE, CQVTKavlenNRDialog::kHelp, 0);
    CString expected;
    expected.LoadString(IDS_MANUAL_NOT_INSTALLED);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front(), expected.GetString());
}

TEST_F(RestorationWindowTest, TheEnglishPanelHasNoHelpSwitch)
{
    EXPECT_EQ(window->Panel().GetDlgItem(CQVTKavlenNRDialog::kHelp), nullptr);
}

} // namespace
