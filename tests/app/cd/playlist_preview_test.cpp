// The playlist window's preview on the null audio device: the current track
// and the play slider follow the playback, Previous and Next keep their
// rules, the slider seeks once per drag, repeat wraps; and a write renders
// through the equaliser only when its stored settings call for it.
#include "AppFixture.h"
#include "EmulatedDrive.h"
#include "MarkedWave.h"

#include "cdmodel/CdTrackList.h"
#include "cdmodel/CdWaveFile.h"
#include "cdprepare/PlaylistEffectSettings.h"
#include "cdui/CdWriteWindow.h"
#include "effectpanels/PlaylistEffectDialog.h"
#include "playback/WaveOperationController.h"
#include "resource_cd.h"
#include "shellui/FrameServices.h"

#include "winui/WinMessages.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// A tone at one level, from `loudFrom` frames on at another.
void WriteTone(const std::string& path, int frames, double level, int loudFrom = INT32_MAX, double loud = 0)
{
    CdWaveWriter writer;
    ASSERT_TRUE(writer.Create(path, 44100, 2, 16));
    std::vector<std::int32_t> samples;
    for (int i = 0; i < frames; ++i) {
        const double at = i < loudFrom ? level : loud;
        const auto v = static_cast<std::int32_t>(at * 32767 * std::sin(2 * M_PI * 440 * i / 44100));
        samples.push_back(v);
        samples.push_back(-v);
    }
    ASSERT_TRUE(writer.Write(samples.data(), frames));
    ASSERT_TRUE(writer.Finish());
}

int Peak(const std::string& path)
{
    CdWaveReader reader;
    if (!reader.Open(path))
        return -1;
    std::vector<std::int32_t> samples(static_cast<std::size_t>(reader.Frames() * 2));
    reader.Read(samples.data(), reader.Frames());
    int peak = 0;
    for (std::int32_t s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

void PumpFor(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        winui::PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

template <typename Condition>
bool PumpUntil(Condition done, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < end) {
        winui::PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

class PlaylistPreviewTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterCdWriting();
    }
    void TearDown() override
    {
        // The program does not quit while audio plays: a failed check must not leave it playing.
        if (GetMainFrame() != nullptr)
            if (auto* window = dynamic_cast<CdWriteWindow*>(GetMainFrame()->GetPlaylistWindow()))
                window->StopPreview();
        AppFixture::TearDown();
        SetPlaylistWindowMaker(nullptr);
    }
    CdWriteWindow* Open(const std::vector<double>& seconds)
    {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            paths.push_back(files_.path() + "/t" + std::to_string(i + 1) + ".wav");
            WriteTone(paths.back(), static_cast<int>(seconds[i] * 44100), 0.5);
        }
        if (!Start())
            return nullptr;
        GetMainFrame()->MoveWindow(0, 0, 1200, 760);
        winui::PumpPendingMessages();
        auto* window = dynamic_cast<CdWriteWindow*>(GetMainFrame()->OpenPlaylistWindow());
        if (window != nullptr)
            window->AddFiles(paths);
        return window;
    }
    void Click(CdWriteWindow* window, UINT id)
    {
        CWnd* control = window->GetDlgItem(id);
        ASSERT_NE(control, nullptr);
        window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control->m_hWnd));
    }
    void Select(CdWriteWindow* window, int row)
    {
        window->List().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    static CQVTNewImmWaveOperation* Playing()
    {
        return GetQvtApp()->GetAudioController()->GetOutputOperation();
    }

    cdtest::EmulatedDrives drives_;
    TempDir files_;
};

TEST_F(PlaylistPreviewTest, PreviousAndNextFollowTheCurrentTrackAndPlayStopsPastTheEnd)
{
    CdWriteWindow* window = Open({8, 8, 8});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PlaySlider().GetRangeMax(), window->CurrentTrack() == 3 ? 0 : 8);

    Select(window, 2);
    window->PlaySlider().SetPos(2);
    Click(window, IDC_CDW_PLAY);
    ASSERT_TRUE(window->IsPreviewPlaying());
    EXPECT_TRUE(IsPlayerBusy());
    EXPECT_FALSE(window->GetDlgItem(IDC_CDW_WRITE)->IsWindowEnabled());
    std::string playText;
    window->GetDlgItem(IDC_CDW_PLAY)->GetWindowText(playText);
    EXPECT_EQ(playText, winui::LoadResourceString(IDS_CDW_PAUSE));

    // Two seconds into track 3, Previous goes to track 2 from its start.
    Click(window, IDC_CDW_PREVIOUS);
    EXPECT_EQ(window->CurrentTrack(), 1);
    EXPECT_TRUE(window->IsPreviewPlaying());
    // Five seconds in, it restarts the track.
    window->PlaySlider().SetPos(5);
    Click(window, IDC_CDW_PREVIOUS);
    EXPECT_EQ(window->CurrentTrack(), 1);
    EXPECT_EQ(window->PlaySlider().GetPos(), 0);
    EXPECT_TRUE(window->IsPreviewPlaying());

    // Next while playing moves on but never past the last track.
    Click(window, IDC_CDW_NEXT);
    Click(window, IDC_CDW_NEXT);
    EXPECT_EQ(window->CurrentTrack(), 2);
    EXPECT_TRUE(window->IsPreviewPlaying());

    // Pause keeps the slider where it was; editing works again.
    ASSERT_TRUE(PumpUntil([&] { return window->PlaySlider().GetPos() >= 1; }, 8000));
    Click(window, IDC_CDW_PLAY);
    EXPECT_FALSE(window->IsPreviewPlaying());
    EXPECT_FALSE(IsPlayerBusy());
    EXPECT_GE(window->PlaySlider().GetPos(), 1);
    EXPECT_TRUE(window->GetDlgItem(IDC_CDW_WRITE)->IsWindowEnabled());

    // Stopped on the last track, Next goes past it and Play does nothing.
    Click(window, IDC_CDW_NEXT);
    EXPECT_EQ(window->CurrentTrack(), 3);
    Click(window, IDC_CDW_PLAY);
    EXPECT_FALSE(window->IsPreviewPlaying());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(PlaylistPreviewTest, TheCurrentTrackMovesOnWhenTheNextTrackIsHeardNotWhenItIsRead)
{
    // The reader is about a second ahead of the device: a 2 s first track
    // has been read to its end long before it has been heard to it.
    CdWriteWindow* window = Open({2, 1});
    ASSERT_NE(window, nullptr);
    TheCdTrackList().SetPreGap(1, 0);
    Select(window, 0);
    Click(window, IDC_CDW_PLAY);
    ASSERT_TRUE(window->IsPreviewPlaying());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return window->CurrentTrack() == 1; }, 8000));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1800));
    EXPECT_LE(window->PlaySlider().GetPos(), 1) << "the second track's own time";
    window->StopPreview();
}

TEST_F(PlaylistPreviewTest, ADragSeeksOnceWhereTheThumbIsLetGo)
{
    CdWriteWindow* window = Open({});
    ASSERT_NE(window, nullptr);
    // Quiet up to the seventh second, loud after it: the meter tells where it plays.
    const std::string steps = files_.path() + "/steps.wav";
    WriteTone(steps, 44100 * 12, 0.05, 44100 * 7, 0.8);
    ASSERT_EQ(window->AddFiles({steps}), 1);
    Select(window, 0);
    Click(window, IDC_CDW_PLAY);
    ASSERT_TRUE(window->IsPreviewPlaying());
    CWaveOperationController* controller = GetQvtApp()->GetAudioController();
    QVTFLOATMETER quiet{};
    ASSERT_TRUE(PumpUntil([&] { return controller->GetOutputMeter(&quiet) && quiet.left > 0; }, 2000));
    CQVTNewImmWaveOperation* first = Playing();
    CSliderCtrl& slider = window->PlaySlider();
    for (int second : {3, 5, 7}) {
        slider.SetPos(second);
        window->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, second), reinterpret_cast<LPARAM>(slider.m_hWnd));
        PumpFor(150);
        EXPECT_EQ(Playing(), first) << "no restart while the thumb is held";
        EXPECT_EQ(slider.GetPos(), second) << "the timer leaves a held thumb alone";
    }
    window->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 7), reinterpret_cast<LPARAM>(slider.m_hWnd));
    window->SendMessage(WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(slider.m_hWnd));
    ASSERT_TRUE(window->IsPreviewPlaying());
    EXPECT_NE(Playing(), first);
    // Playback goes on from the seventh second.
    QVTFLOATMETER loud{};
    EXPECT_TRUE(PumpUntil([&] { return controller->GetOutputMeter(&loud) && loud.left > quiet.left * 8; }, 1500))
        << quiet.left << " then " << loud.left;
    ASSERT_TRUE(PumpUntil([&] { return slider.GetPos() >= 8; }, 3000));
    EXPECT_LE(slider.GetPos(), 9);
    window->StopPreview();
}

TEST_F(PlaylistPreviewTest, WithRepeatTheLastTrackWrapsToTheFirstElseThePreviewEnds)
{
    CdWriteWindow* window = Open({1, 1});
    ASSERT_NE(window, nullptr);
    CdTrackList& list = TheCdTrackList();
    list.SetPreGap(1, 0);
    Select(window, 1);
    // A switch clicked by message keeps its state: the check goes first.
    window->CheckDlgButton(IDC_CDW_REPEAT, BST_CHECKED);
    Click(window, IDC_CDW_REPEAT);
    Click(window, IDC_CDW_PLAY);
    ASSERT_TRUE(window->IsPreviewPlaying());
    ASSERT_TRUE(PumpUntil([&] { return window->CurrentTrack() == 0; }, 4000));
    EXPECT_TRUE(window->IsPreviewPlaying());

    // Without repeat the operation's end stops the preview and the slider goes home.
    window->CheckDlgButton(IDC_CDW_REPEAT, BST_UNCHECKED);
    Click(window, IDC_CDW_REPEAT);
    ASSERT_TRUE(PumpUntil([&] { return !window->IsPreviewPlaying(); }, 6000));
    EXPECT_EQ(window->PlaySlider().GetPos(), 0);
    EXPECT_FALSE(IsPlayerBusy());
}

// Settings of the equaliser as a user left them.
void StoreEqualiser(int on, int levelA)
{
    WriteIntSetting(kPlaylistEffectSection, "Param0", on, kPlaylistEffectFile, TRUE);
    WriteIntSetting(kPlaylistEffectSection, "Param31", levelA, kPlaylistEffectFile, TRUE);
}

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

// Closes the recording dialog without writing once it is up.
void CloseRecording(HWND window, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = ::GetActiveWindow();
    if (dialog == nullptr || ::GetDlgItem(dialog, IDC_CDREC_START) == nullptr)
        return;
    ::KillTimer(window, id);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

TEST_F(PlaylistPreviewTest, AWriteGoesThroughTheEqualiserOnlyWhenItIsOnAndNotFlat)
{
    CdWriteWindow* window = Open({1});
    ASSERT_NE(window, nullptr);
    // Nothing stored: a flat equaliser, switched off, on the flat program.
    EXPECT_FALSE(window->PlaylistEffect().on);
    EXPECT_TRUE(window->PlaylistEffect().IsFlat());
    EXPECT_EQ(window->PlaylistEffect().program, FlatEqualiserProgram());
    CdTrackList& list = TheCdTrackList();
    const std::string source = list.NodeAt(0)->sourcePath;

    struct Case {
        const char* name;
        int on;
        int levelA;
        bool equalised;
    } cases[] = {
        {"on but flat", 1, PlaylistEffectSettings::kFullLevel, false},
        {"halved but off", 0, 3276800, false},
        {"halved and on", 1, 3276800, true},
    };
    for (const Case& c : cases) {
        StoreEqualiser(c.on, c.levelA);
        boxes_.clear();
        // The disc is written once, by the last case.
        ::SetTimer(window->m_hWnd, 777, 50, c.equalised ? PressStart : CloseRecording);
        window->WriteToCd();
        EXPECT_EQ(list.applyEffect, 0) << c.name;
        if (c.equalised) {
            ASSERT_FALSE(boxes_.empty()) << c.name;
            EXPECT_EQ(boxes_.back(), winui::LoadResourceString(IDS_CDREC_COMPLETED)) << c.name;
            EXPECT_TRUE(drives_.Drive().Finalised());
            ASSERT_FALSE(list.NodeAt(0)->effectPath.empty()) << c.name;
            EXPECT_NEAR(Peak(list.NodeAt(0)->effectPath), Peak(source) / 2.0, Peak(source) * 0.03) << c.name;
        } else {
            EXPECT_TRUE(list.NodeAt(0)->effectPath.empty()) << c.name;
        }
    }
}

TEST_F(PlaylistPreviewTest, TheEqualiserSettingsDialogSharesTheSwitchRunsItsLedAndDecidesTheWrite)
{
    CdWriteWindow* window = Open({8});
    ASSERT_NE(window, nullptr);
    Click(window, IDC_CDW_EQ_SETTINGS);
    CQVTPlaylistEffectDialog* dialog = ActivePlaylistEffectDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    Click(window, IDC_CDW_EQ_SETTINGS);
    EXPECT_EQ(ActivePlaylistEffectDialog(), dialog) << "a second request does nothing";
    CQVTGraphEQrCtrller& page = *dialog->Panel().GraphEq();
    CWaveOperationController* controller = GetQvtApp()->GetAudioController();
    auto engine = [controller](int index) {
        int value = -1;
        controller->GetFilterParameter(-1, 0, 6, 11, index, &value, 0);
        return value;
    };

    // The window's switch goes to the dialog's, and from there to the engine.
    window->CheckDlgButton(IDC_CDW_EQ_SWITCH, BST_CHECKED);
    Click(window, IDC_CDW_EQ_SWITCH);
    EXPECT_EQ(page.Power().GetCheck(), 1);
    EXPECT_EQ(engine(0), 1);
    // The dialog's switch comes back to the window's.
    page.SetPowerSwitch(0, 1);
    EXPECT_EQ(engine(0), 0);
    EXPECT_EQ(window->IsDlgButtonChecked(IDC_CDW_EQ_SWITCH), BST_UNCHECKED);
    EXPECT_EQ(window->PlaylistEffect().on, 0);

    // The clip LED runs while the preview plays.
    EXPECT_FALSE(dialog->MeterRunning());
    Select(window, 0);
    Click(window, IDC_CDW_PLAY);
    ASSERT_TRUE(window->IsPreviewPlaying());
    EXPECT_TRUE(dialog->MeterRunning());
    Click(window, IDC_CDW_PLAY);
    EXPECT_FALSE(dialog->MeterRunning());

    // A write decides on the dialog's page as it stands, stored or not.
    page.SetPowerSwitch(1, 1);
    page.OutputLevel().SetPos(50 * 65536, 1);
    CdTrackList& list = TheCdTrackList();
    ::SetTimer(window->m_hWnd, 777, 50, CloseRecording);
    window->WriteToCd();
    ASSERT_FALSE(list.NodeAt(0)->effectPath.empty());
    EXPECT_NEAR(Peak(list.NodeAt(0)->effectPath), Peak(list.NodeAt(0)->sourcePath) / 2.0,
                Peak(list.NodeAt(0)->sourcePath) * 0.03);

    // Closing the window closes the dialog, which stores its page; the
    // window's switch is written last.
    page.Gain(0).SetPos(3 * 65536, 1);
    page.SetPowerSwitch(1, 1);
    window->DestroyWindow();
    EXPECT_EQ(ActivePlaylistEffectDialog(), nullptr);
    EXPECT_EQ(ReadIntSetting(kPlaylistEffectSection, "Param1", 0, kPlaylistEffectFile, TRUE), 3 * 65536);
    EXPECT_EQ(ReadIntSetting(kPlaylistEffectSection, "Param0", 0, kPlaylistEffectFile, TRUE), 1);
}

} // namespace

namespace {

TEST_F(PlaylistPreviewTest, AddedFilesAreTitledByTheirTagsElseByTheirNames)
{
    CdWriteWindow* window = Open({1});
    ASSERT_NE(window, nullptr);
    const std::string mp3 = files_.path() + "/tagged.mp3";
    const std::string line = "lame --quiet --id3v2-only --tt 'Blue Hour' --ta 'Dee' '" + files_.path() + "/t1.wav' '" +
                             mp3 + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(line.c_str()), 0);
    ASSERT_EQ(window->AddFiles({mp3}), 1);
    EXPECT_EQ(window->List().GetItemText(1, 1), "Blue Hour");
    EXPECT_EQ(window->List().GetItemText(1, 2), "Dee");
    EXPECT_EQ(window->List().GetItemText(0, 1), "t1");
    EXPECT_EQ(window->List().GetItemText(0, 2), "");
}

} // namespace

namespace {

TEST_F(PlaylistPreviewTest, AMarkedFileIsAddedPartByPartAndCancelOnTheQuestionAddsNothing)
{
    CdWriteWindow* window = Open({});
    ASSERT_NE(window, nullptr);
    const std::string marked = files_.path() + "/marked.wav";
    // Division points at 1 s and 2 s, one region from 0.5 s to 1.5 s.
    WriteMarkedWave(marked, 44100 * 3, Marks({{44100, 1}, {88200, 1}, {22050, 2}, {66150, 3}}));
    CdTrackList& list = TheCdTrackList();
    const std::string question = winui::LoadResourceString(IDS_CD_BOTH_MARKER_KINDS);

    boxAnswer_ = IDCANCEL;
    EXPECT_EQ(window->AddFiles({marked}), 0);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_.front(), question);

    boxAnswer_ = IDYES;
    ASSERT_EQ(window->AddFiles({marked}), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window->List().GetItemText(i, 1), "marked (" + std::to_string(i + 1) + ")");
        EXPECT_EQ(list.NodeAt(i)->divideFlag, 'D');
        EXPECT_EQ(list.NodeAt(i)->totalTimeMs, 1000);
    }

    boxAnswer_ = IDNO;
    ASSERT_EQ(window->AddFiles({marked}), 1);
    EXPECT_EQ(list.NodeAt(3)->divideFlag, 'E');
    EXPECT_EQ(list.NodeAt(3)->totalTimeMs, 1000);
    CdWaveReader part;
    ASSERT_TRUE(part.Open(list.NodeAt(3)->decodedPath));
    std::vector<std::int32_t> first(2);
    part.Read(first.data(), 1);
    EXPECT_EQ(first[0], 22050); // the region's first frame of the ramp
}

} // namespace
