// The batch dialog worked as a user would: steps added, inserted, edited
// and refused through their own dialogs, chains saved and loaded, folders
// chosen, a run from Apply with its log; the conversion and encoder dialogs
// with their stored settings; and every one of these dialogs laid out in
// English and Japanese.
#include "BoxRecordingTest.h"
#include "ScriptedDialog.h"
#include "TempDir.h"
#include "dialogs/BatchConvertDialog.h"
#include "dialogs/BatchFadeDialog.h"
#include "dialogs/BatchFile.h"
#include "dialogs/BatchProcDialog.h"
#include "dialogs/BatchRun.h"
#include "dialogs/BatchStepText.h"
#include "dialogs/ConvertFormats.h"
#include "dialogs/EncoderSettings.h"
#include "dialogs/GainDialogs.h"
#include "dialogs/WmaProfileDialog.h"
#include "VxWaveCore/WindowsMediaRuntime.h"
#include "resource_batch.h"
#include "resource_editing_dialogs.h"
#include "resource_options.h"
#include "shell/AppFolders.h"
#include "shell/LastUsedFolders.h"
#include "shell/SettingsStore.h"
#include "shellui/FolderSelectDialog.h"
#include "winui/FileDialog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The script runs on the dialog that comes up over the one given.
void ScriptDialogOver(CDialog& below, std::function<void(CDialog&)> script, int tries = 400)
{
    juce::MessageManager::callAsync([&below, script = std::move(script), tries]() mutable {
        auto* up = dynamic_cast<CDialog*>(CWnd::FromHandle(::GetActiveWindow()));
        if (!up || up == &below || !up->IsWindowVisible()) {
            if (tries > 0)
                return juce::Timer::callAfterDelay(5, [&below, script = std::move(script), tries]() mutable {
                    ScriptDialogOver(below, std::move(script), tries - 1);
                });
            FAIL() << "no dialog came up";
        }
        script(*up);
        if (::IsWindow(up->m_hWnd) && up->IsWindowVisible())
            up->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

void Click(CDialog& d, int id)
{
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// A control's notification as the control sends it.
void Notify(CDialog& d, int id, int code)
{
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->m_hWnd));
}

void SelectFunction(CDialog& d, int kind)
{
    d.SendDlgItemMessage(IDC_BATCH_FUNCTIONS, LB_SETCURSEL, static_cast<WPARAM>(kind));
}

std::vector<std::string> StepLines(CDialog& d)
{
    std::vector<std::string> lines;
    const auto count = d.SendDlgItemMessage(IDC_BATCH_STEPS, LB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
        char text[512] = {};
        d.SendDlgItemMessage(IDC_BATCH_STEPS, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

int SelectedLine(CDialog& d)
{
    return static_cast<int>(d.SendDlgItemMessage(IDC_BATCH_STEPS, LB_GETCURSEL));
}

// Adds (or inserts) a step of the kind, the step's own dialog answered by the script.
void AddStep(CDialog& d, int kind, std::function<void(CDialog&)> answer, int button = IDC_BATCH_ADD)
{
    SelectFunction(d, kind);
    if (answer)
        ScriptDialogOver(d, std::move(answer));
    Click(d, button);
}

void AddGain(CDialog& d, const char* db, int button = IDC_BATCH_ADD)
{
    AddStep(d, 0, [db](CDialog& gain) {
        gain.SetDlgItemText(IDC_LEVEL_DB, db);
        EXPECT_TRUE(PressOk(gain));
    }, button);
}

void AddConversion(CDialog& d, int code)
{
    AddStep(d, 6, [code](CDialog& convert) {
        const auto count = convert.SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_GETCOUNT);
        for (LRESULT i = 0; i < count; ++i)
            if (convert.SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_GETITEMDATA, static_cast<WPARAM>(i)) == code)
                convert.SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(i));
        Notify(convert, IDC_CONVERT_FORMAT, CBN_SELCHANGE);
        EXPECT_TRUE(PressOk(convert));
    });
}

class BatchDialogTest : public BoxRecordingTest {
protected:
    void SetUp() override
    {
        BoxRecordingTest::SetUp();
        fs::remove(DefaultChain());
        SetBatchFolder(dir.file("in"));
        SetBatchConvertedFolder(dir.file("out"));
        fs::create_directories(dir.file("in"));
    }
    void TearDown() override
    {
        winui::SetFileDialogResponder(nullptr);
        SetFolderDialogScript(nullptr);
        fs::remove(DefaultChain());
        BoxRecordingTest::TearDown();
    }
    static std::string DefaultChain() { return UserSettingsFolder() + "/Default.sib"; }

    void RunDialog(std::function<void(CDialog&)> script)
    {
        CBatchProcDialog dialog(nullptr);
        RunScripted(dialog, [&](CDialog& d) { script(d); });
        chain = dialog.Chain();
    }

    TempDir dir;
    BatchChain chain;
};

TEST_F(BatchDialogTest, OpensWithTheKindsTheFoldersAndNoChainWhenThereIsNoDefault)
{
    SetBatchFolder(dir.file("gone"));
    RunDialog([&](CDialog& d) {
        EXPECT_EQ(d.SendDlgItemMessage(IDC_BATCH_FUNCTIONS, LB_GETCOUNT), kBatchStepKinds);
        EXPECT_EQ(d.SendDlgItemMessage(IDC_BATCH_FUNCTIONS, LB_GETCURSEL), 0);
        EXPECT_EQ(d.SendDlgItemMessage(IDC_BATCH_FUNCTIONS, LB_GETITEMDATA, 6), 6);
        // The remembered input folder is gone: the documents folder shows.
        EXPECT_EQ(DialogText(d, IDC_BATCH_INPUT), DocumentsFolder());
        EXPECT_EQ(DialogText(d, IDC_BATCH_OUTPUT), dir.file("out"));
        EXPECT_TRUE(StepLines(d).empty());
    });
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BatchDialogTest, TheDefaultChainOfTheSettingsFolderIsLoadedOnOpening)
{
    BatchStep level;
    level.name = BatchStepKindNames()[2];
    ASSERT_EQ(WriteBatchFile(DefaultChain(), {level}), BatchFileResult::ok);
    RunDialog([&](CDialog& d) {
        EXPECT_EQ(StepLines(d), std::vector<std::string>{"Auto level"});
        EXPECT_EQ(SelectedLine(d), 0);
        EXPECT_EQ(DialogText(d, IDC_BATCH_INPUT), dir.file("in"));
    });
    // A default whose first line is wrong: told, and the chain stays empty.
    std::ofstream(DefaultChain()) << "not a batch file\n";
    RunDialog([&](CDialog& d) { EXPECT_TRUE(StepLines(d).empty()); });
    EXPECT_EQ(boxes, std::vector<std::string>{"A format error occurred."});
}

TEST_F(BatchDialogTest, StepsComeFromTheirDialogsAndAConversionStaysLast)
{
    RunDialog([&](CDialog& d) {
        AddGain(d, "3.5");
        AddStep(d, 1, [](CDialog& normalize) {
            EXPECT_EQ(DialogText(normalize, IDOK), "OK");
            normalize.SetDlgItemText(IDC_LEVEL_DB, "-0.04");
            EXPECT_TRUE(PressOk(normalize));
        });
        AddStep(d, 2, nullptr); // no dialog
        AddStep(d, 3, [](CDialog& format) {
            format.CheckRadioButton(IDC_FORMAT_8BIT, IDC_FORMAT_32BIT, IDC_FORMAT_24BIT);
            format.CheckRadioButton(IDC_FORMAT_MONO, IDC_FORMAT_STEREO, IDC_FORMAT_MONO);
            format.SendDlgItemMessage(IDC_FORMAT_RATE, CB_SETCURSEL, 8); // 48000 Hz
            EXPECT_TRUE(PressOk(format));
        });
        AddStep(d, 5, [](CDialog& fade) {
            fade.SetDlgItemText(IDC_FADE_START, "100");
            fade.SetDlgItemText(IDC_FADE_END, "0");
            fade.SetDlgItemText(IDC_FADE_DURATION, "2000");
            EXPECT_TRUE(PressOk(fade));
        });
        // A cancelled dialog adds nothing.
        AddStep(d, 0, [](CDialog&) {});
        AddStep(d, 7, nullptr);
        AddConversion(d, CONVERT_MP3);
        EXPECT_EQ(StepLines(d), (std::vector<std::string>{
                                    "Change Gain [3.5 dB]", "Normalize [-0.0 dB]", "Auto level",
                                    "Change Audio Format [48000Hz 24bit MONO]", "Fade-out [100% - 0% 2000ms]",
                                    "Reflect mixer effects", "Convert File Format [MP3 (*.mp3)]"}));
        EXPECT_EQ(SelectedLine(d), 6);

        // After the conversion nothing more is added, and it is never inserted.
        SelectFunction(d, 6);
        Click(d, IDC_BATCH_ADD);
        SelectFunction(d, 0);
        Click(d, IDC_BATCH_ADD);
        SelectFunction(d, 6);
        Click(d, IDC_BATCH_INSERT);
        EXPECT_EQ(StepLines(d).size(), 7u);
        // Insert before it still works, and the selected step stays selected.
        AddGain(d, "1", IDC_BATCH_INSERT);
        EXPECT_EQ(StepLines(d)[6], "Change Gain [1.0 dB]");
        EXPECT_EQ(StepLines(d)[7], "Convert File Format [MP3 (*.mp3)]");
        EXPECT_EQ(SelectedLine(d), 7);
        // With nothing selected, Insert puts the step on top.
        d.SendDlgItemMessage(IDC_BATCH_STEPS, LB_SETCURSEL, static_cast<WPARAM>(-1));
        AddGain(d, "-2", IDC_BATCH_INSERT);
        EXPECT_EQ(StepLines(d)[0], "Change Gain [-2.0 dB]");
    });
    EXPECT_EQ(boxes, (std::vector<std::string>{"[Convert File Format] is already added.",
                                               "This cannot be added after [Convert File Format].",
                                               "[Convert File Format] cannot be inserted."}));
    ASSERT_EQ(chain.size(), 9u);
    EXPECT_DOUBLE_EQ(chain[1].reals[0], 3.5);
    EXPECT_EQ(chain[4].intCount, 3);
    EXPECT_EQ((std::array{chain[4].ints[0], chain[4].ints[1], chain[4].ints[2]}), (std::array{48000, 24, 1}));
    EXPECT_EQ(chain[4].intLabels[0], "Hz");
    EXPECT_EQ(chain[5].intLabels[2], "ms");
    EXPECT_EQ(chain[5].realCount, 1);
    EXPECT_EQ(chain[6].intCount, 0);
    EXPECT_EQ(chain[8].ints[0], CONVERT_MP3);
    EXPECT_EQ(chain[8].intCount, 2);
}

TEST_F(BatchDialogTest, EditReplacesTheStepAndACancelKeepsItWhileRemoveAndClearNeverAsk)
{
    RunDialog([&](CDialog& d) {
        AddGain(d, "2");
        AddStep(d, 4, [](CDialog& fade) {
            fade.SetDlgItemText(IDC_FADE_START, "10");
            fade.SetDlgItemText(IDC_FADE_END, "90");
            fade.SetDlgItemText(IDC_FADE_DURATION, "500");
            EXPECT_TRUE(PressOk(fade));
        });
        // A double click edits; the dialog opens on the step's value.
        d.SendDlgItemMessage(IDC_BATCH_STEPS, LB_SETCURSEL, 0);
        ScriptDialogOver(d, [](CDialog& gain) {
            EXPECT_EQ(DialogText(gain, IDC_LEVEL_DB), "2.0");
            gain.SetDlgItemText(IDC_LEVEL_DB, "-4.5");
            EXPECT_TRUE(PressOk(gain));
        });
        Notify(d, IDC_BATCH_STEPS, LBN_DBLCLK);
        EXPECT_EQ(StepLines(d)[0], "Change Gain [-4.5 dB]");
        EXPECT_EQ(SelectedLine(d), 0);

        // Another fade changes the last-used values; editing the first and
        // cancelling leaves the step and makes its values the last-used ones.
        SetLastBatchFade(FADE_IN, {0, 100, 3000});
        d.SendDlgItemMessage(IDC_BATCH_STEPS, LB_SETCURSEL, 1);
        ScriptDialogOver(d, [](CDialog& fade) { EXPECT_EQ(DialogText(fade, IDC_FADE_DURATION), "500"); });
        Click(d, IDC_BATCH_EDIT);
        EXPECT_EQ(StepLines(d)[1], "Fade-in [10% - 90% 500ms]");
        const BatchFadeSettings last = GetLastBatchFade(FADE_IN);
        EXPECT_EQ((std::array{last.start, last.end, last.durationMs}), (std::array{10, 90, 500}));

        d.SendDlgItemMessage(IDC_BATCH_STEPS, LB_SETCURSEL, 0);
        Click(d, IDC_BATCH_REMOVE);
        EXPECT_EQ(StepLines(d), std::vector<std::string>{"Fade-in [10% - 90% 500ms]"});
        EXPECT_EQ(SelectedLine(d), -1);
        Click(d, IDC_BATCH_REMOVE); // nothing selected: nothing happens
        EXPECT_EQ(StepLines(d).size(), 1u);
        Click(d, IDC_BATCH_CLEAR);
        EXPECT_TRUE(StepLines(d).empty());
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(chain.empty());
}

TEST_F(BatchDialogTest, FadeStepValuesTypedPastTheirRangeAreCutBack)
{
    double curve = 0;
    CQVTFadeInOutBatchDialog dialog(nullptr, &curve, FADE_OUT);
    RunScripted(dialog, [&](CDialog& d) {
        // Typing past the range is cut back at once.
        d.SetDlgItemText(IDC_FADE_DURATION, "25000");
        EXPECT_EQ(DialogText(d, IDC_FADE_DURATION), "20000");
        d.SetDlgItemText(IDC_FADE_START, "150");
        EXPECT_EQ(DialogText(d, IDC_FADE_START), "100");
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(dialog.Settings().durationMs, 20000);
    EXPECT_EQ(curve, 2.0);
}

TEST_F(BatchDialogTest, ChainsAreSavedAndLoadedAndALoadThatFailsKeepsTheChain)
{
    const std::string saved = dir.file("chain.sib");
    const std::string bad = dir.file("bad.sib");
    std::ofstream(bad) << "<Something else>\n";
    std::string answerWith = saved;
    std::vector<winui::FileDialogRequest> requests;
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& request) {
        requests.push_back(request);
        winui::FileDialogAnswer answer;
        answer.result = IDOK;
        answer.names = {answerWith};
        return answer;
    });
    RunDialog([&](CDialog& d) {
        AddGain(d, "1.5");
        AddStep(d, 2, nullptr);
        Click(d, IDC_BATCH_SAVE);
        Click(d, IDC_BATCH_CLEAR);
        Click(d, IDC_BATCH_LOAD);
        EXPECT_EQ(StepLines(d), (std::vector<std::string>{"Change Gain [1.5 dB]", "Auto level"}));
        EXPECT_EQ(SelectedLine(d), 0);
        answerWith = bad;
        Click(d, IDC_BATCH_LOAD);
        EXPECT_EQ(StepLines(d).size(), 2u);
    });
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_FALSE(requests[0].open);
    EXPECT_EQ(requests[0].title, "Save Batch File");
    EXPECT_EQ(requests[0].fileName, "") << "the name field starts empty";
    ASSERT_FALSE(requests[0].filters.empty());
    EXPECT_EQ(requests[0].filters[0].second, "*.sib");
    EXPECT_EQ(requests[1].title, "Load Batch File");
    EXPECT_EQ(requests[1].folder, dir.path()) << "the folder of the file saved";
    EXPECT_EQ(boxes, std::vector<std::string>{"A format error occurred."});
    EXPECT_EQ(chain.size(), 2u);
    EXPECT_EQ(GetBatchFileFolder(), saved) << "the failed load keeps the path of the last good one";
    BatchChain reread;
    ASSERT_EQ(ReadBatchFile(saved, reread, BatchStepKindNames()), BatchFileResult::ok);
    EXPECT_EQ(reread, chain);
}

TEST_F(BatchDialogTest, TheSameFolderForInputAndOutputIsRefused)
{
    std::string answer;
    SetFolderDialogScript([&](CQVTDirectorySelectDialog& d) {
        d.SetDlgItemText(IDC_SELDIR_PATH, answer.c_str());
        d.SendMessage(WM_COMMAND, IDOK);
    });
    fs::create_directories(dir.file("Other"));
    RunDialog([&](CDialog& d) {
        // The output, spelled in other case and with a trailing slash.
        answer = dir.file("OUT/");
        fs::create_directories(dir.file("OUT"));
        d.SetDlgItemText(IDC_BATCH_OUTPUT, dir.file("out").c_str());
        Click(d, IDC_BATCH_BROWSE_INPUT);
        EXPECT_EQ(DialogText(d, IDC_BATCH_INPUT), dir.file("in"));
        answer = dir.file("Other");
        Click(d, IDC_BATCH_BROWSE_OUTPUT);
        EXPECT_EQ(DialogText(d, IDC_BATCH_OUTPUT), dir.file("Other"));
    });
    EXPECT_EQ(boxes, std::vector<std::string>{"The input folder and the output folder cannot be the same folder."});
}

TEST_F(BatchDialogTest, ApplyRunsTheChainShowsTheLogAndRemembersTheFolders)
{
    ASSERT_EQ(std::system(("sox -n -r 8000 -c 1 -b 16 '" + dir.file("in/one.wav") + "' synth 0.2 sine 500 2>/dev/null").c_str()), 0);
    std::ofstream(dir.file("in/two.wav")) << "garbage";
    SetBatchFolder(dir.file("elsewhere"));
    RunDialog([&](CDialog& d) {
        d.SetDlgItemText(IDC_BATCH_INPUT, dir.file("in").c_str());
        AddGain(d, "-6");
        d.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays with its log";
        const std::string log = DialogText(d, IDC_BATCH_LOG);
        EXPECT_NE(log.find("one.wav -> " + dir.file("out/one.wav")), std::string::npos) << log;
        EXPECT_NE(log.find("two.wav: failed"), std::string::npos) << log;
        EXPECT_NE(log.find("1 file(s) written, 1 failed"), std::string::npos) << log;
    });
    EXPECT_TRUE(fs::is_regular_file(dir.file("out/one.wav")));
    EXPECT_EQ(GetBatchFolder(), dir.file("in"));
    EXPECT_EQ(GetBatchConvertedFolder(), dir.file("out"));
}

TEST(BatchStepLines, EachKindsLineFromItsRecord)
{
    const auto names = BatchStepKindNames();
    auto step = [&](int kind, std::vector<int> ints, std::vector<const char*> labels, double real) {
        BatchStep s;
        s.name = names[static_cast<std::size_t>(kind)];
        s.intCount = static_cast<int>(ints.size());
        std::copy(ints.begin(), ints.end(), s.ints.begin());
        for (std::size_t i = 0; i < labels.size(); ++i)
            s.intLabels[i] = labels[i];
        s.realCount = 1;
        s.reals[0] = real;
        return s;
    };
    const struct {
        BatchStep step;
        int kind;
        const char* line;
    } cases[] = {
        {step(0, {}, {}, -0.04), 0, "Change Gain [-0.0 dB]"},
        {step(3, {44100, 16, 2}, {"Hz", "bit", "Ch"}, 0), 3, "Change Audio Format [44100Hz 16bit STEREO]"},
        {step(3, {8000, 8, 6}, {"Hz", "bit", "Ch"}, 0), 3, "Change Audio Format [8000Hz 8bit STEREO]"},
        // Labels come from the record, as a batch file brought them.
        {step(4, {0, 100, 250}, {"pc", "pc", "msec"}, 2), 4, "Fade-in [0pc - 100pc 250msec]"},
        {step(6, {CONVERT_FLAC}, {}, 0), 6, "Convert File Format [FLAC (*.flac)]"},
        // A code the format list does not offer: empty brackets.
        {step(6, {12}, {}, 0), 6, "Convert File Format []"},
        {step(7, {}, {}, 0), 7, "Reflect mixer effects"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchStepListText(c.step, c.kind), c.line);
}

class ConversionDialogTest : public BoxRecordingTest {
protected:
    void SetUp() override
    {
        BoxRecordingTest::SetUp();
        for (const char* section : {"MP3BitrateDlg", "FLACCompLevelDlg", "DSDBitrateDlg2", "AACBitrateDlg", "3GPBitrateDlg"})
            WriteStringSetting(section, nullptr, nullptr, kSettingsFileName, TRUE);
    }
    static void Choose(CDialog& d, int code)
    {
        const auto count = d.SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_GETCOUNT);
        for (LRESULT i = 0; i < count; ++i)
            if (d.SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_GETITEMDATA, static_cast<WPARAM>(i)) == code)
                d.SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(i));
        Notify(d, IDC_CONVERT_FORMAT, CBN_SELCHANGE);
    }
    static bool BitrateEnabled(CDialog& d) { return d.GetDlgItem(IDC_CONVERT_BITRATE)->IsWindowEnabled() != FALSE; }
};

TEST_F(ConversionDialogTest, ANewStepOpensOnWaveAndEachFormatShowsItsStoredSetting)
{
    CQVTBatchFileConvDialog dialog(nullptr);
    RunScripted(dialog, [&](CDialog& d) {
        // The list in its order; where the Windows Media runtime is missing it
        // has no WMA entry and MP3 is third (the step keeps codes, not places).
        const auto list = ConvertFormatList();
        EXPECT_EQ(d.SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_GETCOUNT), static_cast<LRESULT>(list.size()));
        EXPECT_EQ(ConvertFormatList(false).size(), 13u);
        EXPECT_EQ(ConvertFormatList(false)[2].code, CONVERT_MP3);
        EXPECT_EQ(ConvertFormatList(true)[2].code, CONVERT_WMA);
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "");
        EXPECT_FALSE(BitrateEnabled(d));
        Choose(d, CONVERT_MP3);
        EXPECT_TRUE(BitrateEnabled(d));
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "Bit rate : Tape Quality");
        Choose(d, CONVERT_FLAC);
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "Compress Level : 5");
        Choose(d, CONVERT_OGG);
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "Bit rate : 112 kbps");
        Choose(d, CONVERT_DSF);
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "2.8 (DSD64) MHz");
        // AAC first sets the shared text that 3GP then shows.
        WriteStringSetting("AACBitrateDlg", "AACBitrate", "96kbps 44100Hz STEREO", kSettingsFileName, TRUE);
        Choose(d, CONVERT_AAC);
        Choose(d, CONVERT_3GP);
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "Bit rate : 96kbps 44100Hz STEREO");
        Choose(d, CONVERT_AIFF);
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "");
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(dialog.FormatCode(), CONVERT_AIFF);
    BatchStep step;
    step.parameterString = "kept";
    dialog.ResultIntoStep(step);
    EXPECT_EQ(step.intCount, 1);
    EXPECT_EQ(step.parameterString, "kept");
}

TEST_F(ConversionDialogTest, EncoderDialogsStoreTheirChoiceAndTheStepKeepsItsOwn)
{
    // The MP3 dialog: VBR chosen, stored, and shown without a suffix.
    CQVTBatchFileConvDialog mp3(nullptr);
    RunScripted(mp3, [&](CDialog& d) {
        Choose(d, CONVERT_MP3);
        ScriptDialogOver(d, [](CDialog& rate) {
            EXPECT_EQ(rate.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCURSEL), 3) << "Tape";
            rate.SendDlgItemMessage(IDC_ENCODER_LIST, CB_SETCURSEL, 21);
            EXPECT_TRUE(PressOk(rate));
        });
        Click(d, IDC_CONVERT_BITRATE);
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "Bit rate : VBR");
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(ReadIntSetting("MP3BitrateDlg", "Bitrate", 0, kSettingsFileName, TRUE), -99);
    BatchStep step;
    mp3.ResultIntoStep(step);
    EXPECT_EQ((std::array{step.intCount, step.ints[0], step.ints[1]}), (std::array{2, int{CONVERT_MP3}, -99}));

    // A FLAC step of level 3 while 5 is stored: 3 shown and kept.
    WriteIntSetting("FLACCompLevelDlg", "FLACCompLevel", 5, kSettingsFileName, TRUE);
    BatchStep flacStep;
    flacStep.intCount = 2;
    flacStep.ints = {CONVERT_FLAC, 3};
    CQVTBatchFileConvDialog flac(nullptr);
    flac.PresetFromStep(flacStep);
    RunScripted(flac, [&](CDialog& d) {
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "Compress Level : 3");
        EXPECT_TRUE(PressOk(d));
    });
    BatchStep flacOut;
    flac.ResultIntoStep(flacOut);
    EXPECT_EQ(flacOut.ints[1], 3);

    // The FLAC dialog opens at its stored level, clamped, and stores the slider's.
    WriteIntSetting("FLACCompLevelDlg", "FLACCompLevel", 12, kSettingsFileName, TRUE);
    CQVTFLACCompLevelDlg level(nullptr);
    RunScripted(level, [](CDialog& d) {
        EXPECT_EQ(DialogText(d, IDC_FLAC_LEVEL_VALUE), "8");
        d.SendDlgItemMessage(IDC_FLAC_LEVEL_SLIDER, TBM_SETPOS, TRUE, 2);
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(ReadFlacLevelSetting(), 2);

    // A stored DSD rate that is not listed opens on the first.
    WriteIntSetting("DSDBitrateDlg2", "Bitrate", 44100, kSettingsFileName, TRUE);
    CQVTDSDBitrateDlg dsd(nullptr);
    RunScripted(dsd, [](CDialog& d) {
        EXPECT_EQ(d.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCURSEL), 0);
        d.SendDlgItemMessage(IDC_ENCODER_LIST, CB_SETCURSEL, 1);
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(ReadDsdRateSetting(), 5644800u);
}

TEST_F(ConversionDialogTest, TheOggDialogFollowsItsSliderRefusesABitRateOutOfRangeAndStoresTheChoice)
{
    WriteStringSetting("OggVorbis Settings", nullptr, nullptr, kSettingsFileName, TRUE);
    CQVTOggQualityDlg dialog(nullptr);
    RunScripted(dialog, [&](CDialog& d) {
        EXPECT_EQ(DialogText(d, IDC_OGG_BITRATE), "112");
        CWnd* slider = d.GetDlgItem(IDC_OGG_QUALITY_SLIDER);
        slider->SendMessage(TBM_SETPOS, TRUE, 5);
        d.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), reinterpret_cast<LPARAM>(slider->m_hWnd));
        EXPECT_EQ(DialogText(d, IDC_OGG_BITRATE), "160");
        d.SetDlgItemText(IDC_OGG_BITRATE, "600");
        EXPECT_FALSE(PressOk(d));
        d.SetDlgItemText(IDC_OGG_BITRATE, "45");
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(boxes, std::vector<std::string>{"Please specify the bit rate between 45 to 500."});
    const OggVorbisSetting stored = ReadOggVorbisSettings();
    EXPECT_EQ((std::array{stored.quality, stored.bitrate, stored.bitrateSpecified}), (std::array{5, 45, 1}));

    // Moving the slider alone keeps the quality as the choice.
    CQVTOggQualityDlg again(nullptr);
    RunScripted(again, [&](CDialog& d) {
        CWnd* slider = d.GetDlgItem(IDC_OGG_QUALITY_SLIDER);
        slider->SendMessage(TBM_SETPOS, TRUE, 8);
        d.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 8), reinterpret_cast<LPARAM>(slider->m_hWnd));
        EXPECT_EQ(DialogText(d, IDC_OGG_BITRATE), "256");
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(ReadOggVorbisSettings().bitrateSpecified, 0);
}

std::string SelectedItem(CDialog& d)
{
    char text[64] = {};
    d.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETLBTEXT,
                         static_cast<WPARAM>(d.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCURSEL)),
                         reinterpret_cast<LPARAM>(text));
    return text;
}

void ChooseItem(CDialog& d, const char* text)
{
    const auto count = d.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
        d.SendDlgItemMessage(IDC_ENCODER_LIST, CB_SETCURSEL, static_cast<WPARAM>(i));
        if (SelectedItem(d) == text)
            return;
    }
    ADD_FAILURE() << text << " is not listed";
}

TEST_F(ConversionDialogTest, TheAacDialogFindsTheStoredTextCaseAsideAndTheConversionStepKeepsTheChoice)
{
    const struct {
        const char* stored;
        const char* selected;
    } openings[] = {{"96KBPS 44100HZ stereo", "96kbps 44100Hz STEREO"}, {"not listed", "16kbps 16000Hz MONO"}};
    for (const auto& o : openings) {
        WriteStringSetting("AACBitrateDlg", "AACBitrate", o.stored, kSettingsFileName, TRUE);
        CQVTAACBitrateDlg aac(nullptr);
        RunScripted(aac, [&](CDialog& d) {
            EXPECT_EQ(d.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCOUNT), 66);
            EXPECT_EQ(SelectedItem(d), o.selected) << o.stored;
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(ReadAacBitrateSetting(), o.stored) << "a cancel stores nothing";
    }

    // Through the conversion dialog: 3GP2 runs the AAC dialog with the shared text.
    WriteStringSetting("AACBitrateDlg", nullptr, nullptr, kSettingsFileName, TRUE);
    CQVTBatchFileConvDialog convert(nullptr);
    RunScripted(convert, [&](CDialog& d) {
        Choose(d, CONVERT_3G2);
        EXPECT_TRUE(BitrateEnabled(d));
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "Bit rate : 128kbps 44100Hz STEREO");
        ScriptDialogOver(d, [](CDialog& rate) {
            EXPECT_EQ(SelectedItem(rate), "128kbps 44100Hz STEREO");
            ChooseItem(rate, "48kbps 32000Hz STEREO");
            EXPECT_TRUE(PressOk(rate));
        });
        Click(d, IDC_CONVERT_BITRATE);
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "Bit rate : 48kbps 32000Hz STEREO");
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(ReadAacBitrateSetting(), "48kbps 32000Hz STEREO");
    BatchStep step;
    convert.ResultIntoStep(step);
    EXPECT_EQ((std::array{step.intCount, step.ints[0]}), (std::array{1, int{CONVERT_3G2}}));
    EXPECT_EQ(step.parameterString, "48kbps 32000Hz STEREO");
}

TEST_F(ConversionDialogTest, The3gpDialogRefillsItsListByTheHeldTextWhenTheKindChanges)
{
    CQVT3GPBitrateDlg dialog(nullptr);
    auto pick = [](CDialog& d, int radio) {
        d.CheckRadioButton(IDC_3GP_TYPE_3GP, IDC_3GP_TYPE_FULL, radio);
        Notify(d, radio, BN_CLICKED);
    };
    RunScripted(dialog, [&](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_3GP_TYPE_3GP));
        EXPECT_EQ(d.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCOUNT), 56);
        EXPECT_EQ(d.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCURSEL), 54);
        EXPECT_EQ(SelectedItem(d), "128kbps 44100Hz STEREO");
        pick(d, IDC_3GP_TYPE_FULL);
        EXPECT_EQ(d.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCOUNT), 10);
        EXPECT_EQ(SelectedItem(d), "48kbps");
        // Another choice, then back and forth: the held text decides, not the choice.
        ChooseItem(d, "96kbps");
        pick(d, IDC_3GP_TYPE_3GP);
        EXPECT_EQ(SelectedItem(d), "128kbps 44100Hz STEREO");
        pick(d, IDC_3GP_TYPE_FULL);
        ChooseItem(d, "96kbps");
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(Read3gpBitrateSetting(), "96kbps");
    EXPECT_EQ(Read3gpEncodeType(), 1);

    // The next opening is on FULL with the stored bit rate.
    CQVT3GPBitrateDlg again(nullptr);
    RunScripted(again, [&](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_3GP_TYPE_FULL));
        EXPECT_EQ(SelectedItem(d), "96kbps");
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

std::string ComboText(CDialog& d, int id)
{
    char text[256] = {};
    d.SendDlgItemMessage(id, CB_GETLBTEXT, static_cast<WPARAM>(d.SendDlgItemMessage(id, CB_GETCURSEL)),
                         reinterpret_cast<LPARAM>(text));
    return text;
}

std::string StoredWma(const char* key)
{
    char text[256] = {};
    ReadStringSetting("Settings", key, "(none)", text, sizeof text, kSettingsFileName, TRUE);
    return text;
}

TEST_F(ConversionDialogTest, TheWindowsMediaDialogListsTheSystemProfilesAndStoresTheChosenOneByItsId)
{
    if (!wvIsWMAAvailable())
        GTEST_SKIP() << "no Windows Media runtime";
    for (const char* key : {"WmaProfileVer", "WmaProfileIndex", "WmaProfileCodec", "WmaProfileFormat"})
        WriteStringSetting("Settings", key, nullptr, kSettingsFileName, TRUE);
    // Left by a custom choice: a system profile removes them.
    WriteStringSetting("Settings", "WmaProfileCodec", "\"Windows Media Audio 9.2\"", kSettingsFileName, TRUE);
    WriteStringSetting("Settings", "WmaProfileFormat", "\"128 kbps, 44 kHz, stereo CBR\"", kSettingsFileName, TRUE);

    std::string chosen;
    CQVTMovieMasteringDialogWmvCustomProfile dialog(nullptr);
    RunScripted(dialog, [&](CDialog& d) {
        EXPECT_EQ(d.SendDlgItemMessage(IDC_WMA_CODEC, CB_GETCOUNT), 2);
        EXPECT_EQ(ComboText(d, IDC_WMA_CODEC), "Windows Media Audio 7");
        EXPECT_EQ(d.SendDlgItemMessage(IDC_WMA_FORMAT, CB_GETCURSEL), 0) << "nothing stored: the first";
        EXPECT_FALSE(d.GetDlgItem(IDC_WMA_LANGUAGE)->IsWindowVisible());
        d.SendDlgItemMessage(IDC_WMA_CODEC, CB_SETCURSEL, 1);
        Notify(d, IDC_WMA_CODEC, CBN_SELCHANGE);
        const auto formats = d.SendDlgItemMessage(IDC_WMA_FORMAT, CB_GETCOUNT);
        ASSERT_GT(formats, 0);
        EXPECT_EQ(d.SendDlgItemMessage(IDC_WMA_FORMAT, CB_GETCURSEL), std::min<LRESULT>(6, formats - 1));
        // No format chosen: OK is refused.
        d.SendDlgItemMessage(IDC_WMA_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(-1));
        EXPECT_FALSE(PressOk(d));
        d.SendDlgItemMessage(IDC_WMA_FORMAT, CB_SETCURSEL, 1);
        chosen = ComboText(d, IDC_WMA_FORMAT);
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(dialog.Result().version, 0x80000u);
    EXPECT_EQ(dialog.Result().formatText, chosen);
    EXPECT_EQ(StoredWma("WmaProfileVer"), "524288");
    EXPECT_EQ(StoredWma("WmaProfileCodec"), "(none)");
    EXPECT_EQ(StoredWma("WmaProfileFormat"), "(none)");
    GUID id{};
    EXPECT_TRUE(ParseGuidText(StoredWma("WmaProfileIndex"), &id)) << StoredWma("WmaProfileIndex");
    EXPECT_EQ(GuidText(id), StoredWma("WmaProfileIndex"));
    EXPECT_FALSE(ParseGuidText("{not-a-guid}", &id));

    // Through the conversion dialog: the stored choice is shown, and the step
    // it makes is one the run writes.
    CQVTBatchFileConvDialog convert(nullptr);
    RunScripted(convert, [&](CDialog& d) {
        Choose(d, CONVERT_WMA);
        EXPECT_TRUE(BitrateEnabled(d));
        // The edit gives its line break back as LF alone.
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY), "Codec :Windows Media Audio 8\nFormat :" + chosen);
        EXPECT_TRUE(PressOk(d));
    });
    BatchStep step;
    step.name = BatchStepKindNames()[6];
    convert.ResultIntoStep(step);
    EXPECT_EQ((std::array{step.intCount, step.ints[0], step.ints[1], step.ints[5], step.ints[6]}),
              (std::array{7, int{CONVERT_WMA}, 0x80000, 1, 1}));
    EXPECT_EQ(step.parameterString, "");

    TempDir dir;
    fs::create_directories(dir.file("in"));
    ASSERT_EQ(std::system(("sox -n -r 44100 -c 2 -b 16 '" + dir.file("in/a.wav") + "' synth 0.5 sine 500").c_str()), 0);
    std::string log;
    const BatchRunResult result = RunBatch({step}, BatchStepKindNames(), dir.file("in"), dir.file("out"),
                                           [&](const std::string& line) { log += line + "\n"; });
    EXPECT_EQ(result.written, 1) << log;
    EXPECT_TRUE(fs::file_size(dir.file("out/a.wma")) > 0);

    // A step's own list places are shown without running the dialog.
    BatchStep other = step;
    other.ints[5] = 0;
    other.ints[6] = 0;
    CQVTBatchFileConvDialog edit(nullptr);
    edit.PresetFromStep(other);
    RunScripted(edit, [&](CDialog& d) {
        EXPECT_EQ(DialogText(d, IDC_CONVERT_SUMMARY).rfind("Codec :Windows Media Audio 7\nFormat :", 0), 0u)
            << DialogText(d, IDC_CONVERT_SUMMARY);
        EXPECT_TRUE(PressOk(d));
    });
    BatchStep edited;
    edit.ResultIntoStep(edited);
    EXPECT_EQ(edited.ints[1], 0x70000);
}

TEST(EncoderSettingValues, Mp3TableAndStoredValuesOutsideIt)
{
    EXPECT_EQ(Mp3BitrateToListIndex(-7), 0);
    EXPECT_EQ(Mp3BitrateToListIndex(32), 20);
    EXPECT_EQ(Mp3BitrateToListIndex(100), -1);
    EXPECT_EQ(ListIndexToMp3Bitrate(-1), 128);
    EXPECT_EQ(ListIndexToMp3Bitrate(21), -99);
    WriteIntSetting("MP3BitrateDlg", "Bitrate", 100, kSettingsFileName, TRUE);
    const Mp3Setting stored = ReadMp3BitrateSetting();
    EXPECT_EQ(stored.value, 128);
    EXPECT_EQ(stored.text, "128");
}

struct Language {
    const char* name;
    LANGID id;
};

class BatchDialogLayoutTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().id);
    }
    void TearDown() override { SetThreadUILanguage(previous_); }

    void Check(CDialog& dialog, const std::string& name, std::function<void(CDialog&)> before = nullptr)
    {
        RunScripted(dialog, [&](CDialog& d) {
            if (before)
                before(d);
            ExpectTextsFit(d, name);
            fs::create_directories(QA_TEST_OUTPUT_DIR);
            EXPECT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(d.m_hWnd),
                                              std::string(QA_TEST_OUTPUT_DIR) + "/" + name + "_" + GetParam().name + ".png"));
        });
    }

private:
    LANGID previous_ = 0;
};

TEST_P(BatchDialogLayoutTest, EveryTextFits)
{
    CBatchProcDialog batch(nullptr);
    Check(batch, "batch_process");
    double percent = 0, curve = 0;
    CQVTChangeGainBatchDialog gain(&percent, nullptr);
    Check(gain, "batch_gain");
    CQVTFadeInOutBatchDialog fade(nullptr, &curve, FADE_OUT);
    Check(fade, "batch_fade");
    CQVTBatchFileConvDialog convert(nullptr);
    Check(convert, "batch_convert");
    CQVTBitrateDlg mp3(nullptr);
    Check(mp3, "mp3_bitrate");
    CQVTDSDBitrateDlg dsd(nullptr);
    Check(dsd, "dsd_rate");
    CQVTFLACCompLevelDlg flac(nullptr);
    Check(flac, "flac_level");
    CQVTOggQualityDlg ogg(nullptr);
    Check(ogg, "ogg_quality");
    CQVTAACBitrateDlg aac(nullptr);
    Check(aac, "aac_bitrate");
    CQVT3GPBitrateDlg threeGp(nullptr);
    Check(threeGp, "3gp_bitrate");
    CQVTMovieMasteringDialogWmvCustomProfile wma(nullptr);
    Check(wma, "wma_profile");
}

INSTANTIATE_TEST_SUITE_P(Languages, BatchDialogLayoutTest,
                         ::testing::Values(Language{"en", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)},
                                           Language{"ja", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
