// Files reach the frame by path, by drop, by a row dragged out of the media
// browser and by hand-over from a second instance; all go through OpenFile.
#include "MainFrameFixture.h"
#include "OddFiles.h"

#include "shell/HandOver.h"
#include "shell/SingleInstance.h"
#include "shellui/ExplorerBar.h"
#include "shellui/FrameHandOver.h"
#include "shellui/WaveEditor.h"
#include "midi/SongRegistry.h"
#include "resource_editing_dialogs.h"
#include "resource_mainframe.h"
#include "winui/DragDrop.h"
#include "winui/FileDialog.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <thread>

namespace {

std::string TitleOf(CWnd* wnd)
{
    std::string text;
    wnd->GetWindowText(text);
    return text;
}

std::vector<std::string> EditorTitles(CQVTMDIFrame* frame)
{
    std::vector<std::string> titles;
    for (CQVTWaveEditMan* e = frame->FindBottomWaveEditor(); e; e = frame->FindPreviousWaveEditor(e))
        titles.push_back(TitleOf(e));
    return titles;
}

// A control anywhere under a window: the song dialog's rate buttons sit in
// its child template, not on the file dialog itself.
HWND FindDescendant(HWND parent, int id)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id)
            return child;
        if (HWND inner = FindDescendant(child, id))
            return inner;
    }
    return nullptr;
}

BOOL Busy()
{
    return TRUE;
}

class OpenFileTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        frame = MakeFrame();
        ASSERT_NE(frame, nullptr);
        WriteWave(files_.file("one.wav"), 1000);
        WriteWave(files_.file("two.wav"), 1000);
    }
    CQVTMDIFrame* frame = nullptr;
};

TEST_F(MainFrameTest, ARowOfTheMediaBrowserDraggedOntoTheFrameOpensButNotWhenDroppedOnTheBar)
{
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CQVTExplorerBar* bar = frame->GetExplorerBar();
    ASSERT_NE(bar, nullptr);
    frame->ShowControlBar(bar, TRUE, FALSE);
    WriteWave(files_.path() + "/take.wav", 4410);
    bar->SelectTreePath(files_.path());
    winui::PumpPendingMessages();
    CQVTFileListView& list = *bar->GetList();
    ASSERT_EQ(list.GetItemCount(), 1);
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    ASSERT_TRUE(list.GetItem(&item));
    EXPECT_EQ(item.iImage, kImageAudioFile);

    CRect frameRect, barRect;
    frame->GetWindowRect(&frameRect);
    bar->GetWindowRect(&barRect);
    // A point of the frame off the bar, and one on the bar.
    CPoint offBar;
    bool found = false;
    for (int y = frameRect.bottom - 5; y > frameRect.top && !found; y -= 20)
        for (int x = frameRect.left + 5; x < frameRect.right && !found; x += 20)
            if (!barRect.PtInRect(CPoint(x, y)))
                offBar = CPoint(x, y), found = true;
    ASSERT_TRUE(found);
    auto drag = [&](CPoint releaseOnScreen) {
        CRect row;
        list.GetItemRect(0, &row, LVIR_BOUNDS);
        const CPoint press(row.left + 5, row.top + row.Height() / 2);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 10, press.y + 10));
        EXPECT_EQ(::GetCapture(), list.m_hWnd) << "the drag began";
        CPoint release = releaseOnScreen;
        list.ScreenToClient(&release);
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
        winui::PumpPendingMessages();
        EXPECT_NE(::GetCapture(), list.m_hWnd);
    };
    drag(barRect.CenterPoint());
    EXPECT_EQ(frame->GetWaveEditorCount(), 0);
    drag(offBar);
    EXPECT_EQ(frame->GetWaveEditorCount(), 1);
    EXPECT_EQ(EditorTitles(frame), (std::vector<std::string>{"take.wav"}));
}

} // namespace

TEST_F(OpenFileTest, APathOpensInAWaveEditorTitledWithItsName)
{
    EXPECT_EQ(frame->OpenFile(files_.file("missing.wav").c_str(), TRUE), 0);
    EXPECT_EQ(frame->CountWaveEditors(), 0);

    const std::string one = files_.file("one.wav");
    EXPECT_EQ(frame->OpenFile(one.c_str(), TRUE), 1);
    CQVTWaveEditMan* first = GetActiveWaveEditor();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TitleOf(first), "one.wav");
    EXPECT_STREQ(first->GetClassName(), "QRLWaveEdit");

    // The same path again opens a second editor; both are found by path, case aside.
    EXPECT_EQ(frame->OpenFile(one.c_str(), TRUE), 1);
    EXPECT_EQ(frame->CountWaveEditors(), 2);
    EXPECT_EQ(frame->GetWaveEditorCount(), 2);
    std::string upper = one;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(frame->FindWaveEditorByPath(upper.c_str()), nullptr);
    EXPECT_EQ(frame->FindWaveEditorByPath(files_.file("two.wav").c_str()), nullptr);

    first->DestroyWindow();
    EXPECT_EQ(frame->GetWaveEditorCount(), 1);
    EXPECT_EQ(frame->CountWaveEditors(), 1);
}

TEST_F(OpenFileTest, AnEditorThatCannotLoadIsGoneAndLeavesTheCountRight)
{
    // A wave file whose header no reader takes.
    const std::string damaged = files_.file("damaged.wav");
    std::vector<unsigned char> bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    bytes.resize(64, 'j');
    WriteAllBytes(damaged, bytes);

    ASSERT_EQ(frame->OpenFile(files_.file("one.wav").c_str(), FALSE), 1);
    EXPECT_EQ(frame->OpenFile(damaged.c_str(), FALSE), -1);
    EXPECT_EQ(frame->CountWaveEditors(), 1);
    EXPECT_EQ(frame->GetWaveEditorCount(), 1);

    // A drop stops at such a file.
    EXPECT_TRUE(winui::DropFilesOnWindow(frame->m_hWnd, {damaged, files_.file("two.wav")}));
    EXPECT_EQ(EditorTitles(frame), std::vector<std::string>{"one.wav"});
}

TEST_F(OpenFileTest, NamedPipesSocketsDevicesAndFoldersAreRefusedByNameWithoutAnEditor)
{
    const OddFiles odd(files_.path(), "x.wav");
    ASSERT_TRUE(odd.Made());
    std::promise<void> done;
    auto watchdog = std::async(std::launch::async, [&odd, finished = done.get_future()] {
        const bool held = finished.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
        if (held)
            odd.ReleasePipeReaders();
        return held;
    });
    std::vector<int> results;
    for (const std::string& path : odd.All())
        results.push_back(frame->OpenFile(path.c_str(), FALSE));
    results.push_back(frame->OpenFile(files_.path().c_str(), FALSE));
    EXPECT_TRUE(winui::DropFilesOnWindow(frame->m_hWnd, {odd.Pipe(), files_.path(), files_.file("one.wav")}));
    done.set_value();
    EXPECT_FALSE(watchdog.get()) << "the named pipe held the frame";
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(EditorTitles(frame), std::vector<std::string>{"one.wav"});
    EXPECT_EQ(boxes, (std::vector<std::string>{"Cannot open it because it is not a regular file (it is a named pipe, a "
                                               "socket or a device).\n[" + odd.Pipe() + "]",
                                               "Cannot open a folder as an audio file.\n[" + files_.path() + "]"}));
}

TEST_F(OpenFileTest, ASongFileOpensNoEditorAndRemembersItsFolder)
{
    // It need not exist: the path only becomes the current song.
    EXPECT_EQ(frame->OpenFile("/songs/live/Set.MID", TRUE), 1);
    EXPECT_EQ(frame->CountWaveEditors(), 0);
    EXPECT_STREQ(GetCurrentSongPath(), "Set.MID");
    EXPECT_STREQ(GetSongFileFolderPath(), "/songs/live");
}

TEST_F(OpenFileTest, ImportMidiAsksForASongInTheSongFolderAndKeepsTheRateChosen)
{
    ASSERT_EQ(frame->OpenFile(files_.file("earlier.mid").c_str(), TRUE), 1);
    const std::string song = files_.file("tune.mid");
    {
        // One empty track: a song the import takes.
        static const unsigned char smf[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0,
                                            'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
        std::ofstream(song, std::ios::binary).write(reinterpret_cast<const char*>(smf), sizeof smf);
    }
    *SongRenderRateChoice() = 0;
    winui::FileDialogRequest asked{};
    const auto previous = winui::SetFileDialogResponder([&](const winui::FileDialogRequest& request) {
        asked = request;
        ::SendMessage(FindDescendant(request.dialog, IDC_MIDI_RATE_44K), BM_CLICK, 0, 0);
        return winui::FileDialogAnswer{IDOK, "", {song}, 0};
    });
    frame->SendMessage(WM_COMMAND, IDM_FILE_IMPORT_MIDI);
    winui::SetFileDialogResponder(previous);
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.title, "Load Song");
    EXPECT_EQ(asked.folder, files_.path());
    ASSERT_FALSE(asked.filters.empty());
    EXPECT_EQ(asked.filters[0].second, "*.mid;*.qv3;*.qv2;*.qvt");
    EXPECT_STREQ(GetCurrentSongPath(), "tune.mid");
    EXPECT_EQ(*SongRenderRateChoice(), 2) << "44100 Hz";
    EXPECT_EQ(frame->CountWaveEditors(), 0);
    *SongRenderRateChoice() = 0;
}

TEST_F(OpenFileTest, NothingOpensByAnyRouteWhileRecording)
{
    frame->m_bRecording = TRUE;
    EXPECT_EQ(frame->OpenFile(files_.file("one.wav").c_str(), TRUE), 1);
    EXPECT_TRUE(winui::DropFilesOnWindow(frame->m_hWnd, {files_.file("one.wav")}));
    frame->SendMessage(WM_COMMAND, kHandOverCommand);
    EXPECT_EQ(frame->CountWaveEditors(), 0);
    EXPECT_TRUE(boxes.empty());
    frame->m_bRecording = FALSE;
}

TEST_F(OpenFileTest, DroppedFilesOpenInOrderAndAMissingOneIsReported)
{
    const std::string missing = files_.file("missing.wav");
    // Dropped on the MDI client, the drop goes up to the frame.
    EXPECT_TRUE(winui::DropFilesOnWindow(frame->m_hWndMDIClient,
                                         {files_.file("one.wav"), missing, files_.file("two.wav")}));
    EXPECT_EQ(EditorTitles(frame), (std::vector<std::string>{"one.wav", "two.wav"}));
    EXPECT_EQ(boxes, std::vector<std::string>{"File not found\n[" + missing + "]"});

    // A song file among them: no editor and no size complaint.
    boxes.clear();
    EXPECT_TRUE(winui::DropFilesOnWindow(frame->m_hWnd, {"/songs/dropped.mid"}));
    EXPECT_STREQ(GetCurrentSongPath(), "dropped.mid");
    EXPECT_TRUE(boxes.empty());

    SetPlayerBusyProbe(Busy);
    EXPECT_TRUE(winui::DropFilesOnWindow(frame->m_hWnd, {files_.file("one.wav")}));
    EXPECT_EQ(frame->CountWaveEditors(), 2);
}

TEST_F(OpenFileTest, APathTooLongForTheBuffersIsRefusedWithAMessageNotCut)
{
    // Cut to 259 characters it would name this existing file; the long one exists too.
    const std::string folder = files_.path() + "/";
    const std::string cut = folder + std::string(259 - folder.size() - 4, 'n') + ".wav";
    ASSERT_EQ(cut.size(), 259u);
    WriteWave(cut, 1000);
    WriteWave(cut + "x", 1000);
    const auto refusedOnce = [this] {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("longer than 259 bytes"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(".wavx"), std::string::npos) << boxes[0];
        boxes.clear();
    };
    // Dropped: the others still open.
    EXPECT_TRUE(winui::DropFilesOnWindow(frame->m_hWnd, {cut + "x", files_.file("two.wav")}));
    EXPECT_EQ(EditorTitles(frame), std::vector<std::string>{"two.wav"});
    refusedOnce();
    // Chosen in the Open dialog.
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest&) {
        winui::FileDialogAnswer answer;
        answer.result = IDOK;
        answer.names = {cut + "x"};
        return answer;
    });
    frame->SendMessage(WM_COMMAND, IDM_FILE_OPEN, 0);
    winui::PumpPendingMessages();
    winui::SetFileDialogResponder(nullptr);
    EXPECT_EQ(frame->CountWaveEditors(), 1);
    refusedOnce();
}

TEST_F(OpenFileTest, ASecondInstanceHandsItsPathsToTheFrame)
{
    TempDir runtime;
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = oldRuntime ? oldRuntime : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    {
        SingleInstanceMutex mutex;
        ASSERT_FALSE(AcquireSingleInstanceMutex(mutex, kInstanceMutexName));
        MainFrameHandOverSink sink(frame->m_hWnd);
        HandOverReceiver receiver;
        ASSERT_TRUE(receiver.Start(mutex, sink));

        const std::vector<std::string> paths{files_.file("one.wav"), files_.file("missing.wav"),
                                             files_.file("two.wav")};
        HandOverResult result = HandOverResult::NoFirstInstance;
        std::thread second([&] { result = HandOverToFirstInstance(paths); });
        // The frame handles each path on this thread while the sender waits.
        const bool done = winui::PumpUntil([&] { return frame->CountWaveEditors() == 2 && boxes.size() == 1; }, 10000);
        second.join();
        receiver.Stop();
        EXPECT_TRUE(done);
        EXPECT_EQ(result, HandOverResult::HandedOver);
        EXPECT_EQ(EditorTitles(frame), (std::vector<std::string>{"one.wav", "two.wav"}));
        EXPECT_EQ(boxes, std::vector<std::string>{"File not found\n[" + files_.file("missing.wav") + "]"});
    }
    if (oldRuntime)
        ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(OpenFileTest, OpenFileOrReportNamesAMissingFile)
{
    const std::string missing = files_.file("gone.wav");
    EXPECT_EQ(OpenFileOrReport(missing.c_str()), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{"File not found\n[" + missing + "]"});
    EXPECT_EQ(OpenFileOrReport(files_.file("one.wav").c_str()), 1);
    EXPECT_EQ(boxes.size(), 1u);
}
