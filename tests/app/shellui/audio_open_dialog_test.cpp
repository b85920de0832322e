// The audio open dialog: the description of each kind of file, the preview
// that follows the selection on the null device, the file information log
// and what it leaves out, and the dialog in both languages.
#include "TempDir.h"

#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "resource_audio_open.h"
#include "shell/SettingsStore.h"
#include "shellui/AudioOpenDialog.h"
#include "shellui/FileInfoLog.h"
#include "shellui/FileInfoTexts.h"
#include "shellui/ResourceText.h"
#include "win32/nulldevice.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AudioOpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NullDevice_Reset();
        WriteStringSetting("Settings", "WavOutputDevice1", "\"Null Audio Device\"", kSettingsFileName, TRUE);
        for (const char* line : {"-r 44100 -b 16 -c 2 one.wav synth 1 sine 440",
                                 "-r 48000 -b 24 -c 1 two.wav synth 2 sine 440",
                                 "-r 44100 -c 2 three.ogg synth 1 sine 440", "-r 44100 -b 16 -c 2 four.flac synth 1 sine 440"})
            ASSERT_EQ(std::system(("cd " + files_.path() + " && sox -n " + line + " 2>/dev/null").c_str()), 0) << line;
        std::ofstream(files_.file("notes.wav")) << "not audio";
    }
    void TearDown() override { NullDevice_Reset(); }

    // Runs the dialog; the script works it once it is up.
    INT_PTR Run(CWvImmFileDlg& dialog, std::function<void(CWnd& window)> script)
    {
        dialog.m_ofn.lpstrInitialDir = files_.path().c_str();
        const auto previous = winui::SetFileDialogResponder([&](const winui::FileDialogRequest& request) {
            script(*CWnd::FromHandle(request.dialog));
            return winui::FileDialogAnswer{};
        });
        const INT_PTR result = dialog.DoModal();
        winui::SetFileDialogResponder(previous);
        return result;
    }
    // Types the name and lets the dialog's timer see it.
    static void Select(CWvImmFileDlg& dialog, CWnd& window, const std::string& name)
    {
        window.SetDlgItemText(IDC_FILEDLG_NAME, name.c_str());
        dialog.SendMessage(WM_TIMER, 101, 0);
    }
    static std::string Details(CWvImmFileDlg& dialog)
    {
        std::string text;
        dialog.GetDlgItemText(IDC_OPEN_DETAILS, text);
        return text;
    }
    static bool Enabled(CWvImmFileDlg& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    TempDir files_;
};

TEST_F(AudioOpenDialogTest, EachKindIsDescribedAndOnlyWhatPlaysCanBePreviewed)
{
    CWvImmFileDlg dialog("wav", nullptr, OFN_HIDEREADONLY, "All|*.*||", nullptr);
    dialog.m_ofn.Flags |= OFN_ALLOWMULTISELECT;
    const struct {
        std::string name, details;
        bool preview;
    } cases[] = {
        {"one.wav", FormatPcmInfoText(2, 44100, 16, 44100), true},
        {"two.wav", FormatPcmInfoText(1, 48000, 24, 96000), true},
        {"three.ogg", "", false}, // the Ogg text, checked by its start
        {"four.flac", FormatFlacInfoText({44100, 2, 16, 44100}), false},
        {"notes.wav", LoadResourceText(IDS_OPEN_UNREADABLE), false},
        {"missing.wav", LoadResourceText(IDS_OPEN_NOT_FOUND), false},
        {"\"one.wav\" \"two.wav\"", LoadResourceText(IDS_OPEN_MANY_FILES), false},
    };
    Run(dialog, [&](CWnd& window) {
        EXPECT_EQ(Details(dialog), "") << "before any selection";
        EXPECT_FALSE(Enabled(dialog, IDC_OPEN_PREVIEW)) << "before any selection";
        for (const auto& c : cases) {
            Select(dialog, window, c.name);
            if (c.details.empty())
                EXPECT_EQ(Details(dialog).rfind("Ave.", 0), 0u) << c.name << ": " << Details(dialog);
            else
                EXPECT_EQ(Details(dialog), c.details) << c.name;
            EXPECT_EQ(Enabled(dialog, IDC_OPEN_PREVIEW), c.preview) << c.name;
            EXPECT_FALSE(Enabled(dialog, IDC_OPEN_STOP)) << c.name;
        }
    });
}

TEST_F(AudioOpenDialogTest, AnEmptiedNameShowsNothingAndOkWithItKeepsTheDialogOpen)
{
    CWvImmFileDlg dialog("wav", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "All|*.*||", nullptr);
    bool stillOpen = false;
    const INT_PTR result = Run(dialog, [&](CWnd& window) {
        for (const char* empty : {"", "   "}) {
            Select(dialog, window, "one.wav");
            ASSERT_TRUE(Enabled(dialog, IDC_OPEN_PREVIEW));
            Select(dialog, window, empty);
            EXPECT_EQ(Details(dialog), "") << '"' << empty << '"';
            EXPECT_FALSE(Enabled(dialog, IDC_OPEN_PREVIEW)) << '"' << empty << '"';
        }
        Select(dialog, window, "");
        window.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        stillOpen = window.IsWindowVisible() != FALSE;
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(AudioOpenDialogTest, APreviewFollowsTheSelectionAndStopsAtAFileThatCannotPlay)
{
    CWaveOperationController controller;
    CWvImmFileDlg dialog("wav", nullptr, OFN_HIDEREADONLY, "All|*.*||", nullptr);
    dialog.SetPreviewOutput(GetOutputDeviceId(), &controller);
    Run(dialog, [&](CWnd& window) {
        Select(dialog, window, "one.wav");
        dialog.SendDlgItemMessage(IDC_OPEN_PREVIEW, BM_CLICK);
        ASSERT_TRUE(dialog.IsPreviewing());
        EXPECT_NE(controller.GetOutputOperation(), nullptr);
        EXPECT_FALSE(Enabled(dialog, IDC_OPEN_PREVIEW));
        EXPECT_TRUE(Enabled(dialog, IDC_OPEN_STOP));

        Select(dialog, window, "two.wav"); // the preview moves to the new file
        EXPECT_TRUE(dialog.IsPreviewing());
        ASSERT_NE(controller.GetOutputOperation(), nullptr);

        Select(dialog, window, "three.ogg"); // no preview of Ogg Vorbis
        EXPECT_FALSE(dialog.IsPreviewing());
        EXPECT_EQ(controller.GetOutputOperation(), nullptr);
        EXPECT_FALSE(Enabled(dialog, IDC_OPEN_PREVIEW));

        Select(dialog, window, "one.wav");
        dialog.SendDlgItemMessage(IDC_OPEN_PREVIEW, BM_CLICK);
        ASSERT_TRUE(dialog.IsPreviewing());
        dialog.SendDlgItemMessage(IDC_OPEN_STOP, BM_CLICK);
        EXPECT_FALSE(dialog.IsPreviewing());
        EXPECT_TRUE(Enabled(dialog, IDC_OPEN_PREVIEW));
        dialog.SendDlgItemMessage(IDC_OPEN_PREVIEW, BM_CLICK);
        ASSERT_TRUE(dialog.IsPreviewing());
    });
    EXPECT_EQ(controller.GetOutputOperation(), nullptr) << "closing the dialog stops the preview";
}

TEST_F(AudioOpenDialogTest, TheLogHoldsTheTracesAndTheDeviceSettingsOnlyAndGoesWithTheDialog)
{
    WriteStringSetting("Settings", "ServerPassword", "hunter2", kSettingsFileName, TRUE);
    CWvImmFileDlg dialog("wav", nullptr, OFN_HIDEREADONLY, "All|*.*||", nullptr);
    std::string path, log;
    Run(dialog, [&](CWnd& window) {
        Select(dialog, window, "one.wav");
        Select(dialog, window, "missing.wav");
        path = FileInfoLogPath();
        log = ReadText(path);
    });
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("fileinfo", 0), 0u);
    EXPECT_EQ(log.rfind(std::string(99, '='), 0), 0u);
    EXPECT_NE(log.find("Version 8021"), std::string::npos);
    EXPECT_NE(log.find("WavOutputDevice1"), std::string::npos);
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << "no other setting reaches the log";
    EXPECT_EQ(log.find("ServerPassword"), std::string::npos);
    // One trace per selection change.
    std::size_t traces = 0;
    for (std::size_t at = log.find("FILE INFO START"); at != std::string::npos; at = log.find("FILE INFO START", at + 1))
        ++traces;
    EXPECT_EQ(traces, 2u);
    EXPECT_NE(log.find("Log  ProcessTime"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path)) << "the log goes with the dialog";
    EXPECT_TRUE(FileInfoLogPath().empty());
}

TEST_F(AudioOpenDialogTest, TheDialogInBothLanguages)
{
    const LANGID previous = GetUserDefaultUILanguage();
    for (LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}) {
        SetThreadUILanguage(language);
        CWvImmFileDlg dialog("wav", nullptr, OFN_HIDEREADONLY, "All|*.*||", nullptr);
        const std::string name =
            std::string("audio_open_") + (language == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT) ? "Japanese" : "English");
        Run(dialog, [&](CWnd& window) {
            Select(dialog, window, "one.wav");
            // The details line holds its text whole.
            CWnd* details = dialog.GetDlgItem(IDC_OPEN_DETAILS);
            CRect r;
            details->GetClientRect(&r);
            CClientDC dc(details);
            dc.SelectObject(details->GetFont());
            EXPECT_LE(dc.GetTextExtent(Details(dialog).c_str()).cx, r.Width()) << name;
            std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
            EXPECT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(window.m_hWnd),
                                              std::string(QA_TEST_OUTPUT_DIR) + "/" + name + ".png"));
        });
    }
    SetThreadUILanguage(previous);
}

} // namespace
