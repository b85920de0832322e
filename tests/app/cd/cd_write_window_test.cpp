// The playlist window in the running program with the emulated recorder:
// files dropped on it, titles edited in place, a track list saved and loaded,
// the disc written through the recording dialog, English and Japanese.
#include "AppFixture.h"
#include "EmulatedDrive.h"

#include "cdmodel/CdTrackList.h"
#include "cdmodel/CdWaveFile.h"
#include "cdui/CdWriteWindow.h"
#include "resource_cd.h"
#include "shellui/neighbours/FrameServices.h"

#include "winui/DragDrop.h"
#include "winui/WinKeys.h"

#include <cmath>
#include <filesystem>

namespace {

void WriteTone(const std::string& path, int frames, int rate)
{
    CdWaveWriter writer;
    ASSERT_TRUE(writer.Create(path, rate, 2, 16));
    std::vector<std::int32_t> samples;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int32_t>(9000 * std::sin(2 * M_PI * 440 * i / rate));
        samples.push_back(v);
        samples.push_back(-v);
    }
    ASSERT_TRUE(writer.Write(samples.data(), frames));
    ASSERT_TRUE(writer.Finish());
}

struct LanguageCase {
    const char* name;
    LANGID language;
    const char* file;
};

class CdWriteWindowTest : public AppFixture, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
        AppFixture::SetUp();
        RegisterCdWriting();
        for (int i = 0; i < 2; ++i) {
            paths.push_back(files_.path() + "/take" + std::to_string(i + 1) + ".wav");
            WriteTone(paths.back(), 44100 + i * 22050, i == 0 ? 44100 : 48000);
        }
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetPlaylistWindowMaker(nullptr);
        SetThreadUILanguage(previous_);
    }
    CdWriteWindow* Open()
    {
        if (!Start())
            return nullptr;
        CQVTMDIFrame* frame = GetMainFrame();
        frame->MoveWindow(0, 0, 1200, 760);
        winui::PumpPendingMessages();
        return dynamic_cast<CdWriteWindow*>(frame->OpenPlaylistWindow());
    }

    TempDir files_;
    std::vector<std::string> paths;
    LANGID previous_ = 0;
};

// Presses Start in the recording dialog once it is up.
void PressStart(HWND window, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = ::GetActiveWindow();
    HWND start = dialog != nullptr ? ::GetDlgItem(dialog, IDC_CDREC_START) : nullptr;
    if (start == nullptr || !::IsWindowEnabled(start))
        return;
    ::KillTimer(window, id);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_CDREC_START, BN_CLICKED), reinterpret_cast<LPARAM>(start));
}

TEST_P(CdWriteWindowTest, DroppedFilesAreEditedInPlaceSavedAndBurnt)
{
    cdtest::EmulatedDrives drives;
    CdWriteWindow* window = Open();
    ASSERT_NE(window, nullptr);

    ASSERT_TRUE(winui::DropFilesOnWindow(window->List().m_hWnd, paths));
    winui::PumpPendingMessages();
    CdTrackList& list = TheCdTrackList();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(window->List().GetItemCount(), 2);
    EXPECT_EQ(window->List().GetItemText(0, 1), "take1");
    EXPECT_EQ(window->List().GetItemText(1, 4), "0:01");

    // A double-click's editor over the title cell, typed into and left with Enter.
    window->BeginCellEdit(1, 1);
    CWnd* editor = window->GetDlgItem(IDC_CDW_EDITOR);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsWindowVisible());
    editor->SetWindowText("Evening");
    editor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    winui::PumpPendingMessages();
    EXPECT_FALSE(editor->IsWindowVisible());
    EXPECT_EQ(list.NodeAt(1)->title, "Evening");
    EXPECT_EQ(window->List().GetItemText(1, 1), "Evening");

    // A title a file could not be named by is refused.
    window->BeginCellEdit(0, 1);
    editor->SetWindowText("a/b");
    editor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    winui::PumpPendingMessages();
    EXPECT_EQ(list.NodeAt(0)->title, "take1");
    ASSERT_FALSE(boxes_.empty());
    EXPECT_NE(boxes_.back().find("\\ / : * ? \" < > | "), std::string::npos);

    const std::string tls = files_.path() + "/layout.tls";
    ASSERT_TRUE(window->SaveTrackList(tls));
    window->LoadTrackList(tls);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.NodeAt(1)->title, "Evening");

    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    const juce::Image image = winui::RenderWindow(window->m_hWnd);
    ASSERT_TRUE(image.isValid());
    EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/" + GetParam().file));

    boxes_.clear();
    ::SetTimer(window->m_hWnd, 777, 50, PressStart);
    window->WriteToCd();
    EXPECT_TRUE(drives.Drive().Finalised());
    ASSERT_EQ(drives.Drive().Tracks().size(), 2u);
    EXPECT_FALSE(IsCdBurnInProgress());
    ASSERT_FALSE(boxes_.empty());
    CString done;
    done.LoadString(IDS_CDREC_COMPLETED);
    EXPECT_EQ(boxes_.back(), done.GetString());
    // The second take was converted from 48 kHz for the burn, the first burnt from its source.
    EXPECT_EQ(list.NodeAt(0)->currentPath, paths[0]);
    EXPECT_EQ(list.NodeAt(1)->convertState, 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, CdWriteWindowTest,
                         ::testing::Values(LanguageCase{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                                        "playlist_en.png"},
                                           LanguageCase{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                                        "playlist_ja.png"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

} // namespace
