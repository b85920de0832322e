// Applying the preview slot's plug-in to a document: one undo step that
// restores the document exactly, the channels chosen, latency trimmed.
#include "HostFixture.h"
#include "PlaybackFixture.h"

#include "document/WaveUndo.h"
#include "editor/EditCommands.h"
#include "editor/WaveEditorModel.h"
#include "pluginhost/EngineHost.h"
#include "pluginhostui/EffectApply.h"
#include "pluginhostui/EffectDialog.h"
#include "pluginhostui/EffectPreview.h"
#include "shellui/OptionsAppAccess.h"
#include "pluginhostui/EditorWindows.h"
#include "pluginhostui/HiddenEffectDialog.h"
#include "pluginhost/BridgeLibrary.h"
#include "pluginhost/HostCallbacks.h"
#include "winui/Resources.h"
#include "winui/Session.h"
#include "resource_pluginhost_ui.h"
#include "pluginhostui/PresetBrowser.h"
#include "plugin/TestGain3Ids.h"
#include "shell/SettingsStore.h"
#include "shell/WorkFolder.h"
#include "resource_editor_window.h"
#include "win32/nulldevice.h"

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>

namespace {

class EffectApplyTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        engineHost = std::make_unique<EngineHost>(*host);
        SetOperationPluginHost(engineHost.get());
        controller = std::make_unique<CWaveOperationController>();
        controller->SetMainEffect(GUID{});
        // The rendered work files go into the test's own folder.
        char folder[MAX_PATH] = {};
        std::strncpy(folder, (dir.path() + "/").c_str(), MAX_PATH - 1);
        ASSERT_EQ(AppWorkFolder().Set(folder), 0u);
    }
    void TearDown() override
    {
        controller.reset();
        SetOperationPluginHost(nullptr);
        engineHost.reset();
        HostTest::TearDown();
    }
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    void Open(int frames)
    {
        WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(frames, -30000, 30000));
        WaveDocument& doc = model.Document();
        doc.Reset(Path("a.wav").c_str(), 44100, 16, 2);
        doc.AppendFileRange(Path("a.wav").c_str(), frames, 44100, 0, frames, 16, 2, false, nullptr);
        model.PushUndo(0);
    }
    void LoadPreview(const std::string& module, double decibels)
    {
        AddEntry("Effect", module);
        ASSERT_EQ(host->LoadPreviewPlugin(module, "Effect", 44100), 1);
        host->GetSlot(kPreviewSlot).instance->SetParameter(1, GainParameter(decibels));
    }
    // No work file of a render is left in the test's folder.
    std::vector<std::string> WorkFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind("QR_", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }
    // The frames of the range as the document reads them now.
    std::vector<std::int16_t> Frames(std::int64_t from, std::int64_t to)
    {
        std::vector<std::int16_t> frames(static_cast<std::size_t>(2 * (to - from)));
        EXPECT_TRUE(model.Document().ReadFrames(from, to, frames.data(),
                                                static_cast<std::int64_t>(frames.size() * sizeof(std::int16_t)), 0));
        return frames;
    }
    // Renders the whole document as it stands now.
    std::vector<std::int16_t> Samples(const std::string& name)
    {
        const WAVEFORMATEX format = Pcm(2, 44100, 16);
        EXPECT_EQ(controller->RenderDocument(Path(name).c_str(), &format, &model.Document(), 0, 1, 0, kOpenEnd, 204,
                                             204, nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0),
                  kOperationStarted);
        return SoxSamples16(Path(name));
    }

    std::unique_ptr<EngineHost> engineHost;
    std::unique_ptr<CWaveOperationController> controller;
    WaveEditorModel model;
};

TEST_F(EffectApplyTest, ApplyHalvesTheRangeAsOneUndoStepThatRestoresEveryBit)
{
    const int frames = 20000;
    Open(frames);
    const std::vector<std::int16_t> before = Samples("before.wav");
    LoadPreview(kGainModule, -20.0 * std::log10(2.0));
    const int undoCount = model.Undo().GetUndoCount();

    EffectApplyRequest request;
    request.start = 5000;
    request.end = 15000;
    request.pluginName = "Effect";
    ASSERT_EQ(ApplyPreviewEffect(model, *controller, request), 1);
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount + 1);
    EXPECT_EQ(model.GetLength(), frames);
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    EXPECT_EQ(s, 5000);
    EXPECT_EQ(e, 15000);
    EXPECT_TRUE(model.modified);

    const std::vector<std::int16_t> after = Samples("after.wav");
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < frames; i += 97) {
        const std::size_t at = 2 * static_cast<std::size_t>(i);
        if (i < 5000 || i >= 15000)
            ASSERT_EQ(after[at], before[at]) << i;
        else
            ASSERT_NEAR(after[at], before[at] / 2.0, 1.0) << i;
    }

    UndoEdits(model, 1);
    EXPECT_EQ(Samples("undone.wav"), before);
}

TEST_F(EffectApplyTest, LeftOnlyLeavesTheRightChannelAndNoSelectionMeansTheWholeDocument)
{
    const int frames = 8000;
    Open(frames);
    const std::vector<std::int16_t> before = Samples("before.wav");
    LoadPreview(kGainModule, -20.0 * std::log10(4.0));
    EffectApplyRequest request;
    request.channelMode = kEffectLeftOnly;
    request.pluginName = "Effect";
    ASSERT_EQ(ApplyPreviewEffect(model, *controller, request), 1);
    const std::vector<std::int16_t> after = Samples("after.wav");
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < frames; i += 53) {
        const std::size_t at = 2 * static_cast<std::size_t>(i);
        ASSERT_NEAR(after[at], before[at] / 4.0, 1.0) << i;
        ASSERT_EQ(after[at + 1], before[at + 1]) << i;
    }
}

// The latency plug-in reports 64 frames; bypassed, its delay line holds the
// audio back by exactly that, and the rendered range lines up with its source.
TEST_F(EffectApplyTest, APluginsLatencyIsTrimmedFromTheResult)
{
    const int frames = 10000;
    Open(frames);
    const std::vector<std::int16_t> before = Samples("before.wav");
    LoadPreview(kLatencyModule, 0.0);
    host->GetSlot(kPreviewSlot).instance->SetBypass(1);
    EffectApplyRequest request;
    request.start = 1000;
    request.end = 9000;
    request.pluginName = "Effect";
    ASSERT_EQ(ApplyPreviewEffect(model, *controller, request), 1);
    EXPECT_EQ(model.GetLength(), frames);
    const std::vector<std::int16_t> after = Samples("after.wav");
    ASSERT_EQ(after.size(), before.size());
    for (int i = 1000; i < 9000; i += 31)
        ASSERT_NEAR(after[2 * static_cast<std::size_t>(i)], before[2 * static_cast<std::size_t>(i)], 1.0) << i;
}

// Through the slow plug-in (20 ms a block of 10240 frames) this render takes
// 0.4 s or more, so it is still running at its first progress report (a
// tenth of a second in), where the answer 0 stops it.
constexpr int kLongFrames = 200000;
const std::string kSlowModule = QA_SLOW_MODULE;

// Counts the reports of a render whose progress function stops it.
struct ProgressCount final : WaveProgressContext {
    void OnProgress(std::int64_t, std::int64_t) override {}
    int calls = 0;
};

int StopRender(std::int64_t, std::int64_t, void* context)
{
    ++static_cast<ProgressCount*>(static_cast<WaveProgressContext*>(context))->calls;
    return 0;
}

TEST_F(EffectApplyTest, AStoppedRenderChangesNothingAndLeavesNoWorkFile)
{
    Open(kLongFrames);
    LoadPreview(kSlowModule, -6.0);
    model.SetSelection(1000, 2000, SELECT_KEEP);
    const std::vector<std::int16_t> before = Frames(kLongFrames - 5000, kLongFrames);
    const int undoCount = model.Undo().GetUndoCount();
    EffectApplyRequest request;
    request.pluginName = "Effect";
    request.progress = StopRender;
    ProgressCount count;
    request.progressContext = &count;
    EXPECT_EQ(ApplyPreviewEffect(model, *controller, request), 2);
    EXPECT_GE(count.calls, 1);
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount);
    EXPECT_EQ(model.GetLength(), kLongFrames);
    EXPECT_FALSE(model.modified);
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    EXPECT_EQ(s, 1000);
    EXPECT_EQ(e, 2000);
    EXPECT_EQ(Frames(kLongFrames - 5000, kLongFrames), before);
    std::set<std::string> sources;
    model.Document().CollectSources(&sources);
    EXPECT_EQ(sources, std::set<std::string>{Path("a.wav")});
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_TRUE(boxes.empty());
}

class DialogOwner final : public EffectDialogOwner {
public:
    DialogOwner(WaveEditorModel& model, CWaveOperationController& controller) : model_(model), controller_(controller)
    {
    }
    WaveEditorModel& EffectModel() override { return model_; }
    CWaveOperationController* EffectController() override { return &controller_; }
    void EffectPreviewChanged(bool running, std::int64_t from) override
    {
        changes += running ? 1 : 100;
        if (running)
            origin = from;
    }
    void EffectUpdatePlayCursor() override {}
    int changes = 0;
    std::int64_t origin = -1;

private:
    WaveEditorModel& model_;
    CWaveOperationController& controller_;
};

// The dialog on the null output device: preview runs through the slot and
// stops; Apply changes the document with one undo step and closes it.
TEST_F(EffectApplyTest, TheDialogPreviewsAndAppliesThePreviewSlotsPlugin)
{
    WriteStringSetting("Settings", "WavOutputDevice1", "Null Audio Device", kSettingsFileName, TRUE);
    NullDevice_Reset();
    const int frames = 44100;
    Open(frames);
    const std::vector<std::int16_t> before = Samples("before.wav");
    LoadPreview(kGainModule, -20.0 * std::log10(2.0));
    DialogOwner owner(model, *controller);
    CQVVSTFXEDitorDlg* dialog = OpenPreviewEffectDialog(&owner, 0, 22050, kEffectBothChannels);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ActiveEffectDialog(), dialog);
    EXPECT_EQ(OpenPreviewEffectDialog(&owner, 0, 100, kEffectBothChannels), nullptr) << "one dialog at a time";
    ASSERT_NE(dialog->GenericChild(), nullptr);
    std::string title;
    dialog->GetWindowText(title);
    EXPECT_EQ(title, "Effect [Wave editor]");

    dialog->SendMessage(UWM_SWITCH_STATE, CQVVSTFXEDitorDlg::kPreview, 1);
    EXPECT_TRUE(dialog->Previewing()) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_TRUE(model.previewing);
    // Apply is refused while the preview runs.
    const int undoCount = model.Undo().GetUndoCount();
    dialog->SendMessage(UWM_SWITCH_STATE, CQVVSTFXEDitorDlg::kApply, 0);
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount);
    dialog->SendMessage(WM_COMMAND, CQVVSTFXEDitorDlg::kTogglePreviewCommand, 0);
    EXPECT_FALSE(dialog->Previewing());
    EXPECT_EQ(owner.changes, 101);

    dialog->SendMessage(UWM_SWITCH_STATE, CQVVSTFXEDitorDlg::kApply, 0);
    EXPECT_EQ(ActiveEffectDialog(), nullptr) << "a successful apply closes the dialog";
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount + 1);
    EXPECT_TRUE(host->GetSlot(kPreviewSlot).Loaded()) << "the plug-in stays in the preview slot";
    const std::vector<std::int16_t> after = Samples("after.wav");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NEAR(after[2 * 1000], before[2 * 1000] / 2.0, 1.0);
    EXPECT_EQ(after[2 * 30000], before[2 * 30000]);
}

// With "SelectStartPlay" off the preview starts at the edit cursor inside
// the range and goes on from the range's start; the low-latency driver
// plays the document's rate.
TEST_F(EffectApplyTest, ThePreviewStartsAtTheCursorWhenSelectionStartPlayIsOff)
{
    Open(44100);
    model.SetSelection(1000, 5000, SELECT_BOTH);
    WriteIntSetting("WAVESAMPLESPERSEC", "Port1", 48000, kSettingsFileName, TRUE);
    struct Case {
        bool selectStartPlay;
        std::int64_t cursor;
        bool fromCursor;
    };
    for (const Case c : {Case{true, 3000, false}, Case{false, 1000, false}, Case{false, 5000, false},
                         Case{false, 7000, false}, Case{false, 3000, true}}) {
        SCOPED_TRACE(std::to_string(c.selectStartPlay) + " cursor " + std::to_string(c.cursor));
        model.SetCursorFrame(c.cursor);
        const EffectPreviewPlan plan = PlanEffectPreview(model, {1000, 5000, kEffectBothChannels}, c.selectStartPlay);
        EXPECT_EQ(plan.rate, 48000u);
        if (!c.fromCursor) {
            EXPECT_EQ(plan.source, &model.Document());
            EXPECT_EQ(plan.start, 1000);
            EXPECT_EQ(plan.end, 5000);
            EXPECT_EQ(plan.origin, 1000);
            continue;
        }
        ASSERT_EQ(plan.source, &model.PlaybackDocument());
        EXPECT_EQ(plan.start, 0);
        EXPECT_EQ(plan.end, 4000);
        EXPECT_EQ(plan.origin, 3000);
        // Cursor to the range's end, then the range's start up to the cursor.
        std::vector<std::int16_t> played(2 * 4000), source = Frames(1000, 5000);
        ASSERT_TRUE(plan.source->ReadFrames(0, 4000, played.data(), static_cast<std::int64_t>(played.size() * 2), 0));
        EXPECT_TRUE(std::equal(source.begin() + 2 * 2000, source.end(), played.begin()));
        EXPECT_TRUE(std::equal(source.begin(), source.begin() + 2 * 2000, played.begin() + 2 * 2000));
    }
    WriteStringSetting("Settings", "WavOutputDevice1", "Card [ASIO]", kSettingsFileName, TRUE);
    EXPECT_EQ(PlanEffectPreview(model, {1000, 5000, kEffectBothChannels}, true).rate, 44100u);

    // The dialog's preview tells the editor where its play cursor starts.
    WriteStringSetting("Settings", "WavOutputDevice1", "Null Audio Device", kSettingsFileName, TRUE);
    NullDevice_Reset();
    OptionsStartupSettings().SelectStartPlay = 0;
    LoadPreview(kGainModule, 0.0);
    DialogOwner owner(model, *controller);
    CQVVSTFXEDitorDlg* dialog = OpenPreviewEffectDialog(&owner, 1000, 5000, kEffectBothChannels);
    ASSERT_NE(dialog, nullptr);
    dialog->SendMessage(UWM_SWITCH_STATE, CQVVSTFXEDitorDlg::kPreview, 1);
    EXPECT_TRUE(dialog->Previewing()) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(owner.origin, 3000);
    dialog->SendMessage(UWM_SWITCH_STATE, CQVVSTFXEDitorDlg::kClose, 0);
    EXPECT_EQ(ActiveEffectDialog(), nullptr);
    EXPECT_FALSE(model.playbackDocumentBuilt) << "the editor's own Play builds its playback document afresh";
    OptionsStartupSettings().SelectStartPlay = 1;
}

// The host empties the preview slot while the dialog previews: the dialog
// stops its preview and goes first, and nothing waits on the host's lock.
TEST_F(EffectApplyTest, EmptyingThePreviewSlotWhilePreviewingClosesTheDialog)
{
    WriteStringSetting("Settings", "WavOutputDevice1", "Null Audio Device", kSettingsFileName, TRUE);
    NullDevice_Reset();
    InstallPluginEditorWindows();
    Open(44100);
    // A plug-in slow enough that the preview's worker is at work in the slot.
    LoadPreview(kSlowModule, -6.0);
    DialogOwner owner(model, *controller);
    CQVVSTFXEDitorDlg* dialog = OpenPreviewEffectDialog(&owner, -1, -1, kEffectBothChannels);
    ASSERT_NE(dialog, nullptr);
    dialog->SendMessage(UWM_SWITCH_STATE, CQVVSTFXEDitorDlg::kPreview, 1);
    ASSERT_TRUE(dialog->Previewing());
    winui::PumpUntil([] { return false; }, 150);
    ASSERT_EQ(host->LoadPreviewPlugin("None", "None", 44100), 1);
    EXPECT_EQ(ActiveEffectDialog(), nullptr);
    EXPECT_FALSE(model.previewing);
    EXPECT_FALSE(host->GetSlot(kPreviewSlot).Loaded());
    InstallPluginEditorWindows(false);
}

// The windows created while a test runs, so a timer can find the wait
// dialog the apply opens and press its Cancel.
std::vector<HWND> CreatedWindows;

LRESULT RecordCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
        CreatedWindows.push_back(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void PressCancelOfTheWaitDialog(HWND, UINT, UINT_PTR, DWORD)
{
    CString caption;
    caption.LoadString(IDS_SAVE_PROCESS_EFFECT);
    for (HWND window : CreatedWindows) {
        char text[128] = {};
        if (::IsWindow(window) && ::GetWindowText(window, text, sizeof text) > 0 && caption == text)
            ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
    }
}

// Cancel in the wait dialog: the render stops, nothing of the document or
// its undo changes, no work file is left, and the dialog stays open and modal.
TEST_F(EffectApplyTest, CancelDuringTheApplyKeepsTheDocumentAndTheDialog)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, "QvtTestFrame", "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0));
    CWinThread* thread = AfxGetThread();
    CWnd* previousMain = thread->m_pMainWnd;
    thread->m_pMainWnd = &frame;
    Open(kLongFrames);
    LoadPreview(kSlowModule, -6.0);
    const std::vector<std::int16_t> before = Frames(0, 5000);
    const int undoCount = model.Undo().GetUndoCount();
    DialogOwner owner(model, *controller);
    CQVVSTFXEDitorDlg* dialog = OpenPreviewEffectDialog(&owner, -1, -1, kEffectBothChannels);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(frame.IsWindowEnabled());

    CreatedWindows.clear();
    const HHOOK hook = SetWindowsHookEx(WH_CBT, RecordCreation, nullptr, 0);
    ASSERT_NE(frame.SetTimer(1, 10, PressCancelOfTheWaitDialog), 0u);
    dialog->SendMessage(UWM_SWITCH_STATE, CQVVSTFXEDitorDlg::kApply, 0);
    frame.KillTimer(1);
    UnhookWindowsHookEx(hook);

    EXPECT_EQ(ActiveEffectDialog(), dialog) << "a cancelled apply keeps the dialog";
    EXPECT_FALSE(frame.IsWindowEnabled()) << "and it stays modal";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount);
    EXPECT_EQ(model.GetLength(), kLongFrames);
    EXPECT_FALSE(model.modified);
    EXPECT_EQ(Frames(0, 5000), before);
    EXPECT_TRUE(WorkFiles().empty());

    dialog->SendMessage(UWM_SWITCH_STATE, CQVVSTFXEDitorDlg::kClose, 0);
    EXPECT_EQ(ActiveEffectDialog(), nullptr);
    EXPECT_TRUE(frame.IsWindowEnabled());
    thread->m_pMainWnd = previousMain;
    frame.DestroyWindow();
}

// A VST 3 plug-in's dialog: its own bar, and preset browse and save where a
// VST 2 one has bank and program files.
TEST_F(EffectApplyTest, AVst3PluginsDialogHasThePresetSwitches)
{
    ::setenv("HOME", dir.path().c_str(), 1);
    const std::string bundle = std::filesystem::path(QA_GAIN3_LIBRARY_DIR).parent_path().parent_path().string();
    Open(4410);
    AddEntry(testgain3::kClassName, bundle).isVst3 = 1;
    ASSERT_EQ(host->LoadPreviewPlugin(bundle, testgain3::kClassName, 44100), 1);
    DialogOwner owner(model, *controller);
    CQVVSTFXEDitorDlg* dialog = OpenPreviewEffectDialog(&owner, -1, -1, kEffectBothChannels);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetBarWidth(), 493);
    EXPECT_EQ(dialog->Switch(CQVVSTFXEDitorDlg::kLoadProgram), nullptr);
    EXPECT_EQ(dialog->Switch(CQVVSTFXEDitorDlg::kSaveProgram), nullptr);
    for (const auto& [id, rect] : {std::pair{CQVVSTFXEDitorDlg::kLoadBank, CRect(352, 6, 373, 23)},
                                   std::pair{CQVVSTFXEDitorDlg::kSaveBank, CRect(376, 6, 397, 23)}}) {
        ASSERT_NE(dialog->Switch(id), nullptr) << id;
        CRect at;
        dialog->Switch(id)->GetWindowRect(&at);
        dialog->ScreenToClient(&at);
        EXPECT_EQ(at, rect) << id;
    }
    dialog->SendMessage(UWM_SWITCH_STATE, CQVVSTFXEDitorDlg::kLoadBank, 1);
    CVST3PresetBrowser* browser = ShownPresetBrowser();
    ASSERT_NE(browser, nullptr);
    browser->SendMessage(WM_CLOSE);
    EXPECT_EQ(ShownPresetBrowser(), nullptr);
    dialog->SendMessage(UWM_SWITCH_STATE, CQVVSTFXEDitorDlg::kClose, 0);
    EXPECT_EQ(ActiveEffectDialog(), nullptr);
}


// A bridged plug-in's effect editor lives in the bridge: the host keeps an
// invisible dialog whose preview and apply the bridge's switches drive
// through the host callback, and whose end empties the preview slot.
class HiddenEffectDialogTest : public EffectApplyTest {
protected:
    void SetUp() override
    {
        EffectApplyTest::SetUp();
        SetBridgeLibraryPath(QA_BRIDGE_LIBRARY);
        InstallPluginEditorWindows();
        WriteStringSetting("Settings", "WavOutputDevice1", "Null Audio Device", kSettingsFileName, TRUE);
        NullDevice_Reset();
        ASSERT_TRUE(frame.CreateEx(0, "QvtTestFrame", "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0));
        previousMain = AfxGetThread()->m_pMainWnd;
        AfxGetThread()->m_pMainWnd = &frame;
    }
    void TearDown() override
    {
        AfxGetThread()->m_pMainWnd = previousMain;
        frame.DestroyWindow();
        EffectApplyTest::TearDown();
        SetBridgeLibraryPath("");
        InstallPluginEditorWindows(false);
    }
    PluginInstance* LoadBridgedPreview(double decibels)
    {
        AddEntry("Gain32", kGain32Module);
        EXPECT_EQ(host->LoadPreviewPlugin(kGain32Module, "Gain32", 44100), 1);
        PluginInstance* instance = host->GetSlot(kPreviewSlot).instance.get();
        if (instance) {
            EXPECT_TRUE(instance->bridged());
            instance->SetParameter(1, GainParameter(decibels));
        }
        return instance;
    }
    // What the bridge sends, and the UI thread's turn to act on it.
    intptr_t Bridge(PluginInstance* instance, int32_t opcode, int32_t index = 0)
    {
        const intptr_t answer = PluginHostCallback(instance->effect(), opcode, index, 0, nullptr, 0.0f);
        winui::PumpPendingMessages();
        return answer;
    }

    const std::string kGain32Module = QA_GAIN32_MODULE;
    CWnd frame;
    CWnd* previousMain = nullptr;
};

TEST_F(HiddenEffectDialogTest, TheBridgesSwitchesPreviewAndApplyAndTheSlotEmptiesAfter)
{
    const int frames = 44100;
    Open(frames);
    const std::vector<std::int16_t> before = Samples("before.wav");
    PluginInstance* instance = LoadBridgedPreview(-20.0 * std::log10(2.0));
    ASSERT_NE(instance, nullptr);
    DialogOwner owner(model, *controller);
    ASSERT_TRUE(OpenEffectDialog(&owner, 0, 22050, kEffectBothChannels));
    CQVVSTFXEDitorDlgHide* dialog = ActiveHiddenEffectDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ActiveEffectDialog(), nullptr) << "no visible dialog for a bridged plug-in";
    EXPECT_FALSE(dialog->IsWindowVisible());
    std::string title;
    dialog->GetWindowText(title);
    EXPECT_EQ(title, "Gain32");
    EXPECT_FALSE(frame.IsWindowEnabled()) << "the editing is modal";
    EXPECT_EQ(instance->editorOpen, 1);
    EXPECT_FALSE(OpenEffectDialog(&owner, 0, 100, kEffectBothChannels)) << "one dialog at a time";

    EXPECT_EQ(Bridge(instance, kBridgeIsPreviewing), 0);
    Bridge(instance, kBridgePreviewSwitch);
    ASSERT_TRUE(dialog->Previewing()) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_TRUE(model.previewing);
    EXPECT_EQ(Bridge(instance, kBridgeIsPreviewing), 1);
    // Apply is refused while the preview runs.
    const int undoCount = model.Undo().GetUndoCount();
    Bridge(instance, kBridgeApplySwitch);
    EXPECT_EQ(ActiveHiddenEffectDialog(), dialog);
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount);
    Bridge(instance, kBridgePreviewSwitch);
    EXPECT_FALSE(dialog->Previewing());
    EXPECT_EQ(owner.changes, 101);

    Bridge(instance, kBridgeApplySwitch);
    EXPECT_EQ(ActiveHiddenEffectDialog(), nullptr) << "a successful apply ends the dialog";
    EXPECT_FALSE(host->GetSlot(kPreviewSlot).Loaded()) << "and the bridged plug-in with it";
    EXPECT_TRUE(frame.IsWindowEnabled());
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount + 1);
    const std::vector<std::int16_t> after = Samples("after.wav");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NEAR(after[2 * 1000], before[2 * 1000] / 2.0, 1.0);
    EXPECT_EQ(after[2 * 30000], before[2 * 30000]);
    UndoEdits(model, 1);
    EXPECT_EQ(Samples("undone.wav"), before);
}

// Ends this process's bridge processes, as a plug-in that takes its bridge
// down would, at the render's first report.
int EndBridgesOnce(std::int64_t, std::int64_t, void* context)
{
    auto* count = static_cast<ProgressCount*>(static_cast<WaveProgressContext*>(context));
    if (count->calls++ > 0)
        return 1;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (line.find("(PlugHost32") == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state;
        long parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid())
            ::kill(static_cast<pid_t>(std::stol(pid)), SIGKILL);
    }
    return 1;
}

TEST_F(HiddenEffectDialogTest, ABridgeThatDiesDuringTheApplyChangesNothingAndIsToldOnce)
{
    // Long enough that the render is still running at its first report,
    // 100 ms in, however fast the machine.
    Open(kLongFrames * 10);
    const std::vector<std::int16_t> before = Samples("before.wav");
    PluginInstance* instance = LoadBridgedPreview(-6.0);
    ASSERT_NE(instance, nullptr);
    TakeLostPlugins(); // what earlier tests lost
    const int undoCount = model.Undo().GetUndoCount();
    EffectApplyRequest request;
    request.pluginName = "Gain32";
    request.progress = EndBridgesOnce;
    ProgressCount count;
    request.progressContext = &count;
    EXPECT_EQ(ApplyPreviewEffect(model, *controller, request), 0);
    EXPECT_GE(count.calls, 1);
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount);
    EXPECT_FALSE(model.modified);
    EXPECT_EQ(Samples("after.wav"), before);
    EXPECT_TRUE(WorkFiles().empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Gain32"), std::string::npos);
    EXPECT_EQ(TakeLostPlugins(), std::vector<std::string>{"Gain32"}) << "the loss itself, told once";
    // Later calls through the dead bridge answer nothing, without another word.
    EXPECT_TRUE(instance->BridgeLost());
    float value = 1.0f;
    instance->GetParameter(1, &value);
    EXPECT_TRUE(TakeLostPlugins().empty());
}

// Every way the dialog ends without an apply: the bridge's close switch, the
// bridge closing its editor frame, and the host emptying the slot itself.
TEST_F(HiddenEffectDialogTest, ClosingWithoutApplyingChangesNothingAndEndsTheEditing)
{
    Open(4410);
    enum class End { CloseSwitch, EditorFrameClosed, HostUnloads };
    for (End end : {End::CloseSwitch, End::EditorFrameClosed, End::HostUnloads}) {
        SCOPED_TRACE(static_cast<int>(end));
        PluginInstance* instance = LoadBridgedPreview(-6.0);
        ASSERT_NE(instance, nullptr);
        DialogOwner owner(model, *controller);
        ASSERT_TRUE(OpenEffectDialog(&owner, -1, -1, kEffectBothChannels));
        Bridge(instance, kBridgePreviewSwitch);
        ASSERT_TRUE(ActiveHiddenEffectDialog()->Previewing());
        // The preview's worker is at work through the slot when the end comes.
        winui::PumpUntil([] { return false; }, 150);
        const int undoCount = model.Undo().GetUndoCount();
        switch (end) {
        case End::CloseSwitch:
            Bridge(instance, kBridgeCloseSwitch);
            break;
        case End::EditorFrameClosed:
            Bridge(instance, kBridgeEditorClosed, 1);
            break;
        case End::HostUnloads:
            ASSERT_EQ(host->LoadPreviewPlugin("None", "None", 44100), 1);
            break;
        }
        EXPECT_EQ(ActiveHiddenEffectDialog(), nullptr);
        EXPECT_FALSE(host->GetSlot(kPreviewSlot).Loaded());
        EXPECT_FALSE(model.previewing) << "the preview stops with the dialog";
        EXPECT_EQ(owner.changes, 101);
        EXPECT_TRUE(frame.IsWindowEnabled());
        EXPECT_EQ(model.Undo().GetUndoCount(), undoCount);
        EXPECT_FALSE(model.modified);
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

} // namespace

// The effect dialog's switches carry words, so the Japanese interface has
// images of its own, of the English ones' sizes.
TEST(EffectDialogImagesTest, TheSwitchesHaveJapaneseImagesOfTheEnglishSizes)
{
    constexpr UINT kBitmap = 2;
    const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    const LANGID japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    auto sizeOf = [](const winui::res::Entry* e) {
        const auto* png = static_cast<const std::uint8_t*>(e->data);
        auto be32 = [png](int at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
        return std::make_pair(be32(16), be32(20)); // IHDR width and height
    };
    for (const UINT id : {IDB_PREVIEW_OFF, IDB_PREVIEW_ON, IDB_PREVIEW_DISABLED, IDB_EFFECT_APPLY, IDB_EFFECT_CLOSE}) {
        SCOPED_TRACE(id);
        const winui::res::Entry* en = winui::res::FindResource(kBitmap, id, english);
        const winui::res::Entry* ja = winui::res::FindResource(kBitmap, id, japanese);
        ASSERT_TRUE(en && ja);
        EXPECT_EQ(ja->language, japanese);
        EXPECT_EQ(sizeOf(ja), sizeOf(en));
    }
}
