// The save-progress dialog and the pump of long operations, the message
// dialog with its do-not-show-again box, and the output latency dialog.
#include "EditorFrameFixture.h"

#include "editorwindow/MessageDialogs.h"
#include "editorwindow/SaveProcessDialog.h"
#include "playback/BufferSettings.h"
#include "resource_editor_window.h"
#include "resource_mainframe.h"
#include "shell/SettingsStore.h"
#include "shellui/StatusProgress.h"

#include <juce_events/juce_events.h>

#include <filesystem>
#include <functional>

namespace {

// Hears the modal loop's idle time of the dialogs it owns and hands each
// dialog to the test once.
class DialogDriver : public CWnd {
public:
    std::function<void(CDialog&)> onDialog;

    BOOL Make()
    {
        return CreateEx(0, nullptr, "driver", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    }

protected:
    afx_msg void OnEnterIdle(UINT why, CWnd* who)
    {
        if (why == MSGF_DIALOGBOX && who && onDialog)
            std::exchange(onDialog, nullptr)(*static_cast<CDialog*>(who));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DialogDriver, CWnd)
ON_WM_ENTERIDLE()
END_MESSAGE_MAP()

std::string ItemText(CWnd& dialog, int id)
{
    std::string text;
    if (CWnd* item = dialog.GetDlgItem(id))
        item->GetWindowText(text);
    return text;
}

} // namespace

class SaveProcessDialogTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        frame = MakeFrame();
        ASSERT_NE(frame, nullptr);
    }
    CQVTMDIFrame* frame = nullptr;
};

TEST_F(SaveProcessDialogTest, ItDisablesTheMainWindowOnceAndCancelEnablesItBeforeTheObjectGoes)
{
    int calls = 0;
    auto* dialog = new CQVTSaveProcessDialog(frame, TRUE); // the parent is the main window
    EXPECT_FALSE(frame->IsWindowEnabled());
    ASSERT_TRUE(dialog->Create(kSaveProcessDialogTemplate, nullptr));
    dialog->SetCancelCallback([](void* count) { ++*static_cast<int*>(count); }, &calls);
    dialog->SetMessageText("Merging...");
    EXPECT_EQ(ItemText(*dialog, IDC_SAVE_PROCESS_TEXT), "Merging...");
    EXPECT_EQ(dialog->IsCancelled(), 0);
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dialog->IsCancelled(), 1);
    EXPECT_TRUE(frame->IsWindowEnabled());
    // Listed once: the destructor enables nothing that somebody else disabled since.
    frame->EnableWindow(FALSE);
    delete dialog;
    EXPECT_FALSE(frame->IsWindowEnabled());
    frame->EnableWindow(TRUE);
}

TEST_F(SaveProcessDialogTest, AWindowAlreadyDisabledStaysDisabled)
{
    frame->EnableWindow(FALSE);
    auto* dialog = new CQVTSaveProcessDialog(nullptr, FALSE);
    ASSERT_TRUE(dialog->Create(kSaveProcessDialogTemplate, nullptr));
    // Without Cancel the dialog shows only its message.
    ASSERT_NE(dialog->GetDlgItem(IDCANCEL), nullptr);
    EXPECT_FALSE(dialog->GetDlgItem(IDCANCEL)->IsWindowVisible());
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(frame->IsWindowEnabled());
    delete dialog;
    EXPECT_FALSE(frame->IsWindowEnabled());
    frame->EnableWindow(TRUE);
}

TEST_F(SaveProcessDialogTest, ThePumpDispatchesWhatWaitsAndReturnsOnAnEmptyQueue)
{
    winui::PumpPendingMessages();
    int ran = 0;
    juce::MessageManager::callAsync([&ran] { ++ran; });
    juce::MessageManager::callAsync([&ran] { ++ran; });
    PumpWaitMessages(frame);
    EXPECT_EQ(ran, 2);
    PumpWaitMessages(frame); // nothing waits: returns at once
    EXPECT_EQ(ran, 2);
}

TEST_F(EditorFrameTest, CancelInTheSaveProgressDialogLeavesNoFile)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    const std::string target = files_.file("cancelled.wav");
    SaveAnswer(target);
    // The first progress step of the write presses the dialog's Cancel.
    struct CancelAtFirstStep : StatusProgressPane {
        CQVTMDIFrame* frame = nullptr;
        bool mainDisabled = false;
        std::string message;
        void Begin(LONGLONG, LONGLONG, int, const std::string&) override {}
        void SetPos(LONGLONG) override
        {
            CQVTSaveProcessDialog* dialog = CurrentSaveProcessDialog();
            if (!dialog || dialog->IsCancelled())
                return;
            mainDisabled = !frame->IsWindowEnabled();
            EXPECT_TRUE(dialog->IsWindowVisible());
            message = ItemText(*dialog, IDC_SAVE_PROCESS_TEXT);
            dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        }
        void End() override {}
    } pane;
    pane.frame = frame;
    StatusProgressPane* previous = SetStatusProgressPane(&pane);
    boxes.clear();
    Command(editor, IDM_FILE_SAVE_AS);
    SetStatusProgressPane(previous);
    EXPECT_TRUE(pane.mainDisabled);
    EXPECT_EQ(pane.message, "Processing...");
    EXPECT_FALSE(std::filesystem::exists(target));
    for (const auto& entry : std::filesystem::directory_iterator(files_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
    EXPECT_TRUE(boxes.empty()); // a cancel is no failure
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(editor->GetDocumentPath(), source);
}

class MessageDialogTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        ASSERT_TRUE(driver.Make());
    }
    void TearDown() override
    {
        driver.DestroyWindow();
        MainFrameTest::TearDown();
    }
    DialogDriver driver;
};

TEST_F(MessageDialogTest, AStoredTickOfOneAloneSuppressesTheDialog)
{
    struct Case {
        const char* stored; // null: no value
        bool shown;
    };
    for (const Case c : {Case{"1", false}, Case{"0", true}, Case{"2", true}, Case{nullptr, true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        WriteStringSetting("Settings", "TestDontShow", c.stored, kSettingsFileName, TRUE);
        bool shown = false;
        driver.onDialog = [&](CDialog& dialog) {
            shown = true;
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        };
        EXPECT_EQ(ShowMessageWithDontShowAgain(IDS_EDITOR_SAVE_FAILED, "TestDontShow", 0, kMessageOkCancel, &driver),
                  IDOK);
        EXPECT_EQ(shown, c.shown);
        driver.onDialog = nullptr;
    }
    // Yes/No answers Yes when suppressed.
    WriteStringSetting("Settings", "TestDontShow", "1", kSettingsFileName, TRUE);
    EXPECT_EQ(ShowMessageWithDontShowAgain(IDS_EDITOR_SAVE_FAILED, "TestDontShow", 0, kMessageYesNo, &driver), IDYES);
}

TEST_F(MessageDialogTest, WarningYesNoStoresTheTickOnlyOnYes)
{
    struct Case {
        UINT button;
        int result;
        const char* stored;
    };
    for (const Case c : {Case{IDCANCEL, IDNO, "0"}, Case{IDOK, IDYES, "1"}}) {
        WriteStringSetting("Settings", "TestWarn", "0", kSettingsFileName, TRUE);
        std::string yes, no, sign;
        bool cancelVisible = false;
        driver.onDialog = [&](CDialog& dialog) {
            yes = ItemText(dialog, IDOK);
            no = ItemText(dialog, IDCANCEL);
            sign = ItemText(dialog, IDC_DONT_SHOW_ICON);
            cancelVisible = dialog.GetDlgItem(IDCANCEL)->IsWindowVisible();
            dialog.CheckDlgButton(IDC_DONT_SHOW_CHECK, BST_CHECKED);
            dialog.SendMessage(WM_COMMAND, c.button, 0);
        };
        EXPECT_EQ(ShowMessageWithDontShowAgain(IDS_EDITOR_SAVE_FAILED, "TestWarn", 0, 0x34, &driver), c.result);
        EXPECT_EQ(yes, "Yes");
        EXPECT_EQ(no, "No");
        EXPECT_EQ(sign, "!");
        EXPECT_TRUE(cancelVisible);
        char text[8] = {};
        ReadStringSetting("Settings", "TestWarn", "", text, sizeof text, kSettingsFileName, TRUE);
        EXPECT_STREQ(text, c.stored);
    }
    // Plain OK style: no Cancel, no icon.
    bool cancelVisible = true, iconVisible = true;
    driver.onDialog = [&](CDialog& dialog) {
        cancelVisible = dialog.GetDlgItem(IDCANCEL)->IsWindowVisible();
        iconVisible = dialog.GetDlgItem(IDC_DONT_SHOW_ICON)->IsWindowVisible();
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(ShowMessageWithDontShowAgain(IDS_EDITOR_SAVE_FAILED, "TestPlain", 0, 0, &driver), IDOK);
    EXPECT_FALSE(cancelVisible);
    EXPECT_FALSE(iconVisible);
}

TEST(LatencySteps, EveryPositionMapsToItsPairAndBack)
{
    const int expected[kLatencyPositions][3] = {{50, 3, 100},  {50, 4, 150},  {50, 5, 200},  {100, 4, 300}, {100, 5, 400},
                                                {200, 4, 600}, {250, 4, 750}, {200, 5, 800}, {250, 5, 1000}};
    for (int position = 0; position < kLatencyPositions; ++position) {
        int milliseconds = 0, count = 0;
        LatencyPositionToBuffers(position, &milliseconds, &count);
        EXPECT_EQ(milliseconds, expected[position][0]) << position;
        EXPECT_EQ(count, expected[position][1]) << position;
        EXPECT_EQ(milliseconds * (count - 1), expected[position][2]) << position;
        EXPECT_EQ(BuffersToLatencyPosition(milliseconds, count), position);
    }
    EXPECT_EQ(BuffersToLatencyPosition(200, 3), 7);
    EXPECT_EQ(BuffersToLatencyPosition(0, 0), 7);
}

TEST_F(MessageDialogTest, AnUnknownPairOpensOnPosition7AndOkStoresItsPairForTheEngine)
{
    WriteStringSetting("Settings", "WaveBufferMS", "200", kSettingsFileName, TRUE);
    WriteStringSetting("Settings", "NumOfWaveBuffer", "3", kSettingsFileName, TRUE);
    int position = -1;
    std::string label;
    driver.onDialog = [&](CDialog& dialog) {
        position = static_cast<CSliderCtrl*>(dialog.GetDlgItem(IDC_LATENCY_SLIDER))->GetPos();
        label = ItemText(dialog, IDC_LATENCY_LABEL);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    };
    CQVTWaveOffsetDialog dialog(&driver, FALSE);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(position, 7);
    EXPECT_EQ(label, "800ms");
    EXPECT_EQ(ReadIntSetting("Settings", "WaveBufferMS", 0, kSettingsFileName, TRUE), 200);
    EXPECT_EQ(ReadIntSetting("Settings", "NumOfWaveBuffer", 0, kSettingsFileName, TRUE), 5);
    EXPECT_EQ(ReadIntSetting("Settings", "WaveBufferSize", 0, kSettingsFileName, TRUE), 7);
    EXPECT_EQ(GetWaveBufferMs(), 200);
    EXPECT_EQ(GetWaveBufferCount(), 5);

    // With an ASIO device the slider is fixed, and OK writes its position back.
    WriteStringSetting("Settings", "WaveBufferMS", "50", kSettingsFileName, TRUE);
    WriteStringSetting("Settings", "NumOfWaveBuffer", "4", kSettingsFileName, TRUE);
    bool sliderEnabled = true;
    driver.onDialog = [&](CDialog& d) {
        sliderEnabled = d.GetDlgItem(IDC_LATENCY_SLIDER)->IsWindowEnabled();
        d.SendMessage(WM_COMMAND, IDOK, 0);
    };
    CQVTWaveOffsetDialog asio(&driver, TRUE);
    EXPECT_EQ(asio.DoModal(), IDOK);
    EXPECT_FALSE(sliderEnabled);
    EXPECT_EQ(ReadIntSetting("Settings", "WaveBufferSize", 0, kSettingsFileName, TRUE), 1);
    EXPECT_EQ(ReadIntSetting("Settings", "NumOfWaveBuffer", 0, kSettingsFileName, TRUE), 4);
    LoadWaveBufferSettings(250, 4);
}

TEST_F(EditorFrameTest, TagInformationEditsTheInfoTextsThatSaveAsWrites)
{
    if (std::system("ffprobe -version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffprobe is not installed";
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->Model().modified);
    // The dialog, once up and active, is answered.
    const auto answerWith = [&](std::function<void(CDialog&)> act) {
        std::function<void(CDialog&)> once = std::move(act);
        juce::MessageManager::callAsync([&, once] {
            CWnd* dialog = CWnd::FromHandle(::GetActiveWindow());
            if (dialog && dialog->GetDlgItem(IDC_INFO_TITLE))
                once(*static_cast<CDialog*>(dialog));
        });
    };
    // Cancel changes nothing.
    answerWith([](CDialog& d) {
        d.SetDlgItemText(IDC_INFO_TITLE, "Ignored");
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Command(editor, IDM_EDIT_TAG_INFO);
    EXPECT_EQ(editor->Model().Tags().info.title, "");
    EXPECT_FALSE(editor->Model().modified);

    answerWith([](CDialog& d) {
        d.SetDlgItemText(IDC_INFO_TITLE, "Tone");
        d.SetDlgItemText(IDC_INFO_ARTIST, "Sine Pair");
        d.SetDlgItemText(IDC_INFO_COPYRIGHT, "2026 Tester");
        d.CheckDlgButton(IDC_INFO_ADD_DEFAULT, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(editor, IDM_EDIT_TAG_INFO);
    EXPECT_EQ(editor->Model().Tags().info.title, "Tone");
    EXPECT_TRUE(editor->Model().modified);
    EXPECT_EQ(ReadIntSetting("WaveInfoDefault", "DefaultSet", 0, kSettingsFileName, TRUE), 1);
    // The other formats' records follow.
    EXPECT_EQ(editor->Model().Tags().ogg.title, "Tone");

    const std::string saved = files_.file("tagged.wav");
    SaveAnswer(saved);
    Command(editor, IDM_FILE_SAVE_AS);
    const std::string probe = "ffprobe -v quiet -show_entries format_tags=title,artist,copyright -of "
                              "default=noprint_wrappers=1 '" + saved + "' 2>/dev/null";
    std::string tags;
    if (FILE* pipe = ::popen(probe.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe))
            tags += line;
        ::pclose(pipe);
    }
    EXPECT_NE(tags.find("title=Tone"), std::string::npos) << tags;
    EXPECT_NE(tags.find("artist=Sine Pair"), std::string::npos) << tags;
    EXPECT_NE(tags.find("copyright=2026 Tester"), std::string::npos) << tags;
}
