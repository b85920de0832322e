// The wave editor frame driven as a user drives it, by messages: a file
// opened from the main frame shows in both panes, the mouse selects, the
// Edit commands change the document and undo, Save As writes what the
// document holds (read back by sox), and closing a modified document asks.
#include "EditorFrameFixture.h"

#include "playback/ActiveDocument.h"

#include "document/AutomationPlayer.h"
#include "document/FileKinds.h"
#include "editor/BeatGrid.h"
#include "editorviews/WaveColours.h"
#include "editorwindow/OverwriteMode.h"
#include "editorwindow/WaveEditorFrame.h"
#include "resource_editor_window.h"
#include "resource_mainframe.h"
#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shellui/BeatSetBar.h"
#include "shellui/MarkerListBar.h"
#include "shellui/ShortcutFile.h"
#include "shellui/UndoHistoryBar.h"
#include "winui/FileDialog.h"
#include "winui/Resources.h"
#include "winui/WndClass.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

TEST_F(EditorFrameTest, AnOpenedFileShowsInBothPanes)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->EditView(), nullptr);
    ASSERT_NE(editor->OverviewView(), nullptr);
    EXPECT_EQ(editor->GetLength(), kFrames);
    EXPECT_EQ(editor->EditView()->lengthFrames(), kFrames);
    EXPECT_EQ(editor->OverviewView()->lengthFrames(), kFrames);
    EXPECT_EQ(editor->EditView()->channels(), 2);
    // The overview sits above the edit window.
    CRect upper, lower;
    editor->OverviewView()->GetWindowRect(&upper);
    editor->EditView()->GetWindowRect(&lower);
    EXPECT_LE(upper.bottom, lower.top);
    EXPECT_GT(upper.Height(), 0);
    EXPECT_GT(lower.Height(), upper.Height());
    // Both draw the waveform in their left-lane colour.
    for (CQVTWaveEditor* view : {static_cast<CQVTWaveEditor*>(editor->EditView()),
                                 static_cast<CQVTWaveEditor*>(editor->OverviewView())}) {
        const juce::Image image = winui::RenderWindow(view->m_hWnd);
        EXPECT_GT(CountColour(image, PaneColour(view->colourSet, WaveColour::LeftWave)), 100);
    }
}

TEST_F(EditorFrameTest, TheMouseSelectsAndPlacesTheCursor)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    CQVTWaveEditWnd* view = editor->EditView();
    const RECT wave = view->layout().wave;
    const int y = (wave.top + wave.bottom) / 2;
    const int from = wave.left + 40, to = wave.left + 120;
    auto selection = [&] {
        std::int64_t start = -1, end = -1;
        int channel = 0;
        editor->Model().GetSelection(&start, &end, &channel);
        return std::tuple{start, end, channel};
    };
    Drag(view, to, from, y); // right to left: the ends are ordered
    EXPECT_EQ(selection(), std::tuple(view->XToFrame(from), view->XToFrame(to), int{SELECT_BOTH}));
    EXPECT_EQ(editor->GetCursorFrame(), view->XToFrame(from)); // the smaller edge

    // A click clears it and puts the cursor there; so does a move of under
    // 10 pixels made at once; one past the end stops at the end.
    Drag(view, from, from, y);
    EXPECT_FALSE(editor->HasSelection());
    EXPECT_EQ(editor->GetCursorFrame(), view->XToFrame(from));
    Drag(view, to, to + 9, y);
    EXPECT_FALSE(editor->HasSelection());
    EXPECT_EQ(editor->GetCursorFrame(), view->XToFrame(to));
    Drag(view, wave.right - 1, wave.right - 1, y);
    EXPECT_LE(editor->GetCursorFrame(), kFrames);

    // The outer bands of a stereo document select one lane (each drag
    // begins outside the selection before it: inside, a press drags it out).
    const int band = (wave.bottom - wave.top) / 2 * 29 / 100;
    Drag(view, from, to, wave.top + band - 1);
    EXPECT_EQ(std::get<2>(selection()), int{SELECT_LEFT});
    Drag(view, to, from, wave.bottom - band);
    EXPECT_EQ(std::get<2>(selection()), int{SELECT_RIGHT});
    editor->Model().ClearSelection();
    Drag(view, from, to, wave.top + band);
    EXPECT_EQ(std::get<2>(selection()), int{SELECT_BOTH});

    // Ctrl moves the end; a double click selects the whole document.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(to + 50, y));
    view->SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(to + 50, y));
    EXPECT_EQ(selection(), std::tuple(view->XToFrame(from), view->XToFrame(to + 50), int{SELECT_BOTH}));
    view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(from, y));
    EXPECT_EQ(selection(), std::tuple(std::int64_t{0}, kFrames, int{SELECT_BOTH}));
}

TEST_F(EditorFrameTest, CutUndoRedoAndPasteByCommand)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(1000, 5000);
    Command(editor, IDM_EDIT_CUT);
    EXPECT_EQ(editor->GetLength(), kFrames - 4000);
    EXPECT_TRUE(editor->Model().modified);
    EXPECT_EQ(editor->EditView()->lengthFrames(), kFrames - 4000); // the views follow
    Command(editor, IDM_EDIT_UNDO);
    EXPECT_EQ(editor->GetLength(), kFrames);
    EXPECT_FALSE(editor->Model().modified);
    Command(editor, IDM_EDIT_REDO);
    EXPECT_EQ(editor->GetLength(), kFrames - 4000);
    // Paste at the cursor puts the cut frames back.
    editor->Model().ClearSelection();
    editor->Model().SetCursorFrame(0);
    Command(editor, IDM_EDIT_PASTE);
    EXPECT_EQ(editor->GetLength(), kFrames);
    Command(editor, IDM_EDIT_SELECT_ALL);
    std::int64_t start = -1, end = -1;
    int channel = 0;
    editor->Model().GetSelection(&start, &end, &channel);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, kFrames);
    Command(editor, IDM_EDIT_UNSELECT);
    EXPECT_FALSE(editor->HasSelection());
}

TEST_F(EditorFrameTest, TheShippedShortcutsSelectCutAndUndoByKeyInEitherLanguage)
{
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        SelectShortcutLanguage(japanese);
        SetThreadUILanguage(japanese ? 1041 : 1033);
        // A new user's settings: the program folder's initial file as it is.
        ShortcutValueSet shipped;
        shipped.Reset();
        LoadShortcutValueSet(shipped, QA_SHIPPED_SHORTCUTS);
        SaveShortcutValueSet(shipped);
        // Context help (Shift+F1) is a command of the Japanese interface only.
        EXPECT_EQ(FindShortcutForCommand(57669), japanese ? ShortcutKeyValue{0x00700001} : ShortcutKeyValue{0});
        CQVTWaveEditFrame* editor = Open(source);
        ASSERT_NE(editor, nullptr);
        auto ctrl = [&](char letter) {
            winui::SetSimulatedKeyState(VK_CONTROL, true);
            winui::SimulateKeyInput(editor->EditView()->m_hWnd,
                                    juce::KeyPress(letter, juce::ModifierKeys::ctrlModifier, 0));
            winui::SetSimulatedKeyState(VK_CONTROL, false);
            winui::PumpPendingMessages();
        };
        ctrl('a');
        EXPECT_TRUE(editor->HasSelection());
        ctrl('x');
        EXPECT_EQ(editor->GetLength(), 0);
        ctrl('z');
        EXPECT_EQ(editor->GetLength(), kFrames);
        EXPECT_FALSE(editor->Model().modified);
        editor->SendMessage(WM_CLOSE);
        winui::PumpPendingMessages();
    }
    std::remove(GetAppDataFilePath(kUserShortcutFileName).c_str());
    SelectShortcutLanguage(false);
    SetThreadUILanguage(0);
    // The simulated presses leave Ctrl down, as no release follows them.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
}

TEST_F(EditorFrameTest, TheMarkerListShowsTheMarkersOfAnOpenedFile)
{
    if (!frame->GetMarkerListBar() || !frame->GetMarkerListBar()->m_hWnd)
        Command(frame, IDM_MARKER_LIST);
    ASSERT_NE(frame->GetMarkerListBar(), nullptr);
    CQVTMarkerListCtrl& list = frame->GetMarkerListBar()->GetList();
    ASSERT_NE(list.m_hWnd, nullptr);
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    editor->Model().Markers().Add(6000, "Verse", MARK_GENERIC, 0, "", "", nullptr);
    const std::string marked = files_.file("marked.wav");
    SaveAnswer(marked);
    Command(editor, IDM_FILE_SAVE_AS);
    editor->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    ASSERT_NE(Open(marked), nullptr);
    bool listed = false;
    for (int row = 0; row < list.GetItemCount(); ++row)
        for (int column = 0; column < 3; ++column)
            listed = listed || list.GetItemText(row, column) == "Verse";
    EXPECT_TRUE(listed) << list.GetItemCount() << " rows";
}

TEST_F(EditorFrameTest, TheInformationLineFollowsHomeAndEnd)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    CQVTWaveEditorManagerWindow2* pane = editor->GetLowerPane();
    ASSERT_NE(pane, nullptr);
    editor->Model().SetCursorFrame(kFrames / 2);
    std::vector<std::string> shown;
    for (UINT key : {VK_HOME, VK_END}) {
        editor->SendMessage(WM_KEYDOWN, key, 1);
        winui::PumpPendingMessages();
        shown.push_back(pane->ShownInfo());
        pane->RedrawInfo();
        EXPECT_EQ(shown.back(), pane->ShownInfo()) << "drawn with the position before the key";
    }
    EXPECT_EQ(editor->GetCursorFrame(), kFrames);
    EXPECT_NE(shown[0], shown[1]);
}

TEST_F(EditorFrameTest, SaveAsWritesTheEditedDocument)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(2000, 6000);
    Command(editor, IDM_EDIT_CUT);
    const std::string saved = files_.file("saved.wav");
    SaveAnswer(saved);
    Command(editor, IDM_FILE_SAVE_AS);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].open);
    EXPECT_EQ(SoxSamples(saved), Without(2000, 6000));
    EXPECT_FALSE(editor->Model().modified);
    std::string title;
    editor->GetWindowText(title);
    EXPECT_EQ(title, "saved.wav");
    EXPECT_EQ(SoxSamples(source), original); // the source is left alone

    // Save Selection As writes only the selection.
    const std::string part = files_.file("part.wav");
    editor->SetSelection(100, 300);
    SaveAnswer(part);
    Command(editor, IDM_FILE_SAVE_SELECTION);
    const std::vector<std::int16_t> expected(original.begin() + 200, original.begin() + 600);
    EXPECT_EQ(SoxSamples(part), expected);
}

namespace {

// Interleaved 16-bit samples as ffmpeg decodes the file (any container it knows).
std::vector<std::int16_t> FfmpegSamples(const std::string& path)
{
    return PipedSamples("ffmpeg -v quiet -i '" + path + "' -f s16le -acodec pcm_s16le - 2>/dev/null");
}

std::string FfprobeField(const std::string& path, const char* entry)
{
    const std::string command = "ffprobe -v quiet -show_entries " + std::string(entry) +
                                " -of default=noprint_wrappers=1:nokey=1 '" + path + "' 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

TEST_F(EditorFrameTest, SaveAsWritesEveryKindOfTheTypeList)
{
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffmpeg is not installed";
    struct Case {
        int filterIndex;
        const char* name;
        const char* codec; // as ffprobe names it
        bool lossless;
    };
    const Case cases[] = {
        {1, "plain.wav", "pcm_s16le", true}, {2, "big.wav", "pcm_s16le", true},
        {4, "apple.aif", "pcm_s16be", true}, {5, "sun.au", "pcm_s16be", true},
        {6, "small.mp3", "mp3", false},
    };
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(2000, 6000);
    Command(editor, IDM_EDIT_CUT);
    const std::vector<std::int16_t> expected = Without(2000, 6000);
    for (const Case& c : cases) {
        const std::string path = files_.file(c.name);
        winui::SetFileDialogResponder([&](const winui::FileDialogRequest& request) {
            dialogs.push_back(request);
            winui::FileDialogAnswer chosen;
            chosen.result = IDOK;
            chosen.names = {path};
            chosen.filterIndex = c.filterIndex;
            return chosen;
        });
        Command(editor, IDM_FILE_SAVE_AS);
        EXPECT_EQ(FfprobeField(path, "stream=codec_name"), c.codec) << c.name;
        EXPECT_EQ(FfprobeField(path, "stream=channels"), "2") << c.name;
        EXPECT_EQ(FfprobeField(path, "stream=sample_rate"), "44100") << c.name;
        const std::vector<std::int16_t> decoded = FfmpegSamples(path);
        if (c.lossless)
            EXPECT_EQ(decoded, expected) << c.name;
        else // the info frame tells the encoder's delay and padding, so the length is exact
            EXPECT_EQ(decoded.size(), expected.size()) << c.name;
    }
    // The RF64 choice writes the RF64 container.
    char id[5] = {};
    if (FILE* f = std::fopen(files_.file("big.wav").c_str(), "rb")) {
        EXPECT_EQ(std::fread(id, 1, 4, f), 4u);
        std::fclose(f);
    }
    EXPECT_STREQ(id, "RF64");
    // The dialog offered the kinds and started on the opened kind, plain wave.
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs[0].filters.size(), 6u);
    EXPECT_EQ(dialogs[0].filterIndex, 1);
    // The document now names the MP3 it was saved as last, so Save writes MP3 again.
    EXPECT_EQ(editor->Model().fileKind, static_cast<std::uint32_t>(EDFILE_MP3));
}

TEST_F(EditorFrameTest, TheSavedNameTakesTheChosenTypesExtension)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    // Choosing a type in the list changes the name's extension at once, as
    // the user sees it before pressing Save.
    std::string shown;
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& request) {
        CWnd* dialog = CWnd::FromHandle(request.dialog);
        static_cast<CComboBox*>(dialog->GetDlgItem(IDC_FILEDLG_TYPE))->SetCurSel(5); // MP3
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILEDLG_TYPE, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(dialog->GetDlgItem(IDC_FILEDLG_TYPE)->m_hWnd));
        dialog->GetDlgItemText(IDC_FILEDLG_NAME, shown);
        winui::FileDialogAnswer chosen;
        chosen.result = IDOK;
        chosen.names = {shown};
        return chosen;
    });
    Command(editor, IDM_FILE_SAVE_AS);
    EXPECT_EQ(shown, "tone.mp3");
    EXPECT_TRUE(std::filesystem::exists(files_.file("tone.mp3")));
    EXPECT_EQ(SoxSamples(source), original); // the opened wave stays
    std::string title;
    editor->GetWindowText(title);
    EXPECT_EQ(title, "tone.mp3");

    // A name typed after the choice is put right on OK.
    struct Case {
        const char* typed;
        int filterIndex;
        const char* written;
    };
    const Case cases[] = {
        {"typed.wav", 4, "typed.aif"}, // another writable kind's extension is replaced
        {"plain", 5, "plain.au"},      // none: the chosen type's
        {"take.01", 1, "take.01.wav"}, // not a kind's: the chosen type's is added
        {"loud.AIFF", 4, "loud.AIFF"}, // the kind's other spelling stays
    };
    for (const Case& c : cases) {
        winui::SetFileDialogResponder([&](const winui::FileDialogRequest&) {
            winui::FileDialogAnswer chosen;
            chosen.result = IDOK;
            chosen.names = {c.typed};
            chosen.filterIndex = c.filterIndex;
            chosen.folder = files_.path();
            return chosen;
        });
        Command(editor, IDM_FILE_SAVE_AS);
        EXPECT_TRUE(std::filesystem::exists(files_.file(c.written))) << c.typed;
        editor->GetWindowText(title);
        EXPECT_EQ(title, c.written);
    }
}

TEST_F(EditorFrameTest, TheOwn64BitLayoutReopensWithTheSamples)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    const std::string wide = files_.file("wide.qrw");
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest&) {
        winui::FileDialogAnswer chosen;
        chosen.result = IDOK;
        chosen.names = {wide};
        chosen.filterIndex = 3;
        return chosen;
    });
    Command(editor, IDM_FILE_SAVE_AS);
    char id[5] = {};
    if (FILE* f = std::fopen(wide.c_str(), "rb")) {
        EXPECT_EQ(std::fread(id, 1, 4, f), 4u);
        std::fclose(f);
    }
    EXPECT_STREQ(id, "QRIF");
    // The window that saved it now stands for the file; it goes first.
    editor->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    CQVTWaveEditFrame* reopened = Open(wide);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetLength(), kFrames);
    // Save in place keeps the layout.
    reopened->SetSelection(0, 100);
    Command(reopened, IDM_EDIT_ERASE);
    Command(reopened, IDM_FILE_SAVE);
    EXPECT_FALSE(reopened->Model().modified);
    if (FILE* f = std::fopen(wide.c_str(), "rb")) {
        EXPECT_EQ(std::fread(id, 1, 4, f), 4u);
        std::fclose(f);
    }
    EXPECT_STREQ(id, "QRIF");
    // Back out as plain wave, read by sox.
    const std::string back = files_.file("back.wav");
    int offered = 0;
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& request) {
        offered = request.filterIndex;
        winui::FileDialogAnswer chosen;
        chosen.result = IDOK;
        chosen.names = {back};
        chosen.filterIndex = 1;
        return chosen;
    });
    Command(reopened, IDM_FILE_SAVE_AS);
    EXPECT_EQ(offered, 3); // the dialog starts on the opened kind
    std::vector<std::int16_t> expected = original;
    std::fill(expected.begin(), expected.begin() + 200, 0);
    EXPECT_EQ(SoxSamples(back), expected);
}

namespace {

// No temporary copy of a save is left in the folder.
void ExpectNoSavingCopies(const std::string& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
}

} // namespace

TEST_F(EditorFrameTest, SaveKeepsTheUndoHistory)
{
    // The old contents stay readable through the history in every in-place
    // kind, whose work file must keep the kind's extension.
    const std::string aiff = files_.file("tone.aif");
    ASSERT_EQ(std::system(("sox '" + source + "' '" + aiff + "' 2>/dev/null").c_str()), 0);
    for (const std::string& opened : {source, aiff}) {
        SCOPED_TRACE(opened);
        CQVTWaveEditFrame* editor = Open(opened);
        ASSERT_NE(editor, nullptr);
        editor->SetSelection(0, 10000);
        Command(editor, IDM_EDIT_ERASE);
        boxes.clear();
        Command(editor, IDM_FILE_SAVE);
        EXPECT_TRUE(boxes.empty());
        std::vector<std::int16_t> erased = original;
        std::fill(erased.begin(), erased.begin() + 20000, 0);
        EXPECT_EQ(SoxSamples(opened), erased);
        EXPECT_FALSE(editor->Model().modified);
        EXPECT_TRUE(editor->OwnsSourceLock());
        ASSERT_TRUE(editor->Model().Undo().CanUndo());

        // Undo goes back past the save to the file as it was before the edit.
        Command(editor, IDM_EDIT_UNDO);
        EXPECT_TRUE(editor->Model().modified);
        const std::string undone = files_.file("undone.wav");
        Command(editor, IDM_EDIT_SELECT_ALL);
        SaveAnswer(undone);
        answer = IDYES;
        Command(editor, IDM_FILE_SAVE_SELECTION);
        EXPECT_EQ(SoxSamples(undone), original);
        // Redo comes back to what was saved.
        Command(editor, IDM_EDIT_REDO);
        EXPECT_FALSE(editor->Model().modified);
        EXPECT_EQ(SoxSamples(opened), erased); // the file itself stays as saved
        editor->SendMessage(WM_CLOSE);
        winui::PumpPendingMessages();
    }
    ExpectNoSavingCopies(files_.path());
}

TEST_F(EditorFrameTest, ClosingAModifiedDocumentAsks)
{
    struct Case {
        int answer;
        bool closes;
        bool saves;
    };
    for (const Case c : {Case{IDCANCEL, false, false}, Case{IDNO, true, false}, Case{IDYES, true, true}}) {
        SCOPED_TRACE(c.answer);
        CQVTWaveEditFrame* editor = Open(source);
        ASSERT_NE(editor, nullptr);
        const HWND hwnd = editor->m_hWnd;
        editor->SetSelection(0, 100);
        Command(editor, IDM_EDIT_CUT);
        const std::string target = files_.file("closed.wav");
        std::remove(target.c_str());
        SaveAnswer(target);
        answer = c.answer;
        boxes.clear();
        editor->SendMessage(WM_CLOSE);
        winui::PumpPendingMessages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("tone.wav"), std::string::npos);
        EXPECT_EQ(!::IsWindow(hwnd), c.closes);
        EXPECT_EQ(std::filesystem::exists(target), c.saves);
        if (::IsWindow(hwnd)) {
            answer = IDNO;
            ::SendMessage(hwnd, WM_CLOSE, 0, 0);
            winui::PumpPendingMessages();
            EXPECT_FALSE(::IsWindow(hwnd));
        }
    }
    // While a recording runs nothing closes; an unmodified document then
    // closes without a question.
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    const HWND hwnd = editor->m_hWnd;
    boxes.clear();
    frame->m_bRecording = TRUE;
    editor->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_TRUE(::IsWindow(hwnd));
    frame->m_bRecording = FALSE;
    editor->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(EditorFrameTest, CloseAllAsksForEveryModifiedDocumentAndCancelKeepsThemAll)
{
    for (int i = 0; i < 2; ++i) {
        CQVTWaveEditFrame* editor = Open(source);
        ASSERT_NE(editor, nullptr);
        editor->SetSelection(0, 100);
        Command(editor, IDM_EDIT_ERASE);
    }
    ASSERT_EQ(frame->CountWaveEditors(), 2);
    answer = IDCANCEL;
    boxes.clear();
    Command(frame, IDM_WINDOW_CLOSE_ALL);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(frame->CountWaveEditors(), 2);
    answer = IDNO;
    boxes.clear();
    Command(frame, IDM_WINDOW_CLOSE_ALL);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(frame->CountWaveEditors(), 0);
}

TEST_F(EditorFrameTest, APathTooLongForThePathBuffersOpensNothing)
{
    // The long path does not exist; the path it would be cut to does.
    std::string cut = files_.path() + "/";
    cut += std::string(MAX_PATH - 1 - cut.size() - 4, 'a') + ".wav";
    ASSERT_EQ(cut.size(), static_cast<size_t>(MAX_PATH - 1));
    std::filesystem::copy_file(source, cut);
    const std::string longer = cut + "xy";
    EXPECT_EQ(frame->OpenFile(longer.c_str(), FALSE), 0);
    EXPECT_EQ(frame->CountWaveEditors(), 0);
    EXPECT_EQ(frame->OpenWaveEditor(longer.c_str(), FALSE, 0, nullptr), nullptr);
    EXPECT_EQ(frame->CountWaveEditors(), 0);
    // The path that fits opens.
    ASSERT_NE(Open(cut), nullptr);
    EXPECT_EQ(frame->CountWaveEditors(), 1);
}

TEST_F(EditorFrameTest, TheWheelStepsTheCursorByPixelColumns)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    CQVTWaveEditWnd* view = editor->EditView();
    const std::int64_t start = view->XToFrame(view->layout().wave.left + 200, false, true);
    editor->Model().SetCursorFrame(start);
    const std::int64_t x = view->FrameToX(start);
    auto wheel = [&](UINT keys, short delta) {
        return editor->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)), 0);
    };
    // Two halves make one step back; -119 makes none; -120 one forward; Shift ten.
    wheel(0, 60);
    EXPECT_EQ(editor->GetCursorFrame(), start);
    wheel(0, 60);
    EXPECT_EQ(view->FrameToX(editor->GetCursorFrame()), x - 1);
    wheel(0, -119);
    EXPECT_EQ(view->FrameToX(editor->GetCursorFrame()), x - 1);
    wheel(0, -1); // the sum reaches -120
    EXPECT_EQ(view->FrameToX(editor->GetCursorFrame()), x);
    editor->SetSelection(10, 20);
    wheel(MK_SHIFT, -120);
    EXPECT_EQ(view->FrameToX(editor->GetCursorFrame()), x + 10);
    EXPECT_FALSE(editor->HasSelection());
    // Not while the left button is down.
    EXPECT_EQ(wheel(MK_LBUTTON, 120), 0);
    EXPECT_EQ(view->FrameToX(editor->GetCursorFrame()), x + 10);
}

TEST_F(EditorFrameTest, OneEditorOfAFileHoldsItsLockAndHandsItOnAtClose)
{
    // Another holder of the file sees the lock; reading is never blocked.
    auto lockedElsewhere = [this] {
        const int fd = ::open(source.c_str(), O_RDONLY);
        const bool refused = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return refused;
    };
    CQVTWaveEditFrame* first = Open(source);
    ASSERT_NE(first, nullptr);
    CQVTWaveEditFrame* second = Open(source);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->OwnsSourceLock());
    EXPECT_FALSE(second->OwnsSourceLock());
    EXPECT_TRUE(lockedElsewhere());
    EXPECT_EQ(SoxSamples(source), original);

    first->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_TRUE(second->OwnsSourceLock());
    EXPECT_TRUE(lockedElsewhere());
    second->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_FALSE(lockedElsewhere());
}

TEST_F(EditorFrameTest, TheFramesWindowShowsTheArrowAndTakesDoubleClicks)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    editor->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(editor->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
    // A second class of that name is refused.
    WNDCLASS again;
    again.lpszClassName = "QRLWaveEdit";
    EXPECT_FALSE(AfxRegisterClass(&again));
}

TEST_F(EditorFrameTest, TheMainFrameAndEveryEditorCarryTheProgramsIcon)
{
    const HICON icon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    const juce::Image picture = winui::IconImage(icon);
    ASSERT_EQ(picture.getWidth(), 32);
    EXPECT_EQ(frame->GetIcon(TRUE), icon);
    CQVTWaveEditFrame* first = Open(source);
    CQVTWaveEditFrame* second = Open(source);
    ASSERT_TRUE(first && second);
    for (CQVTWaveEditFrame* editor : {first, second}) {
        EXPECT_EQ(editor->GetIcon(FALSE), icon);
        EXPECT_EQ(editor->GetIcon(TRUE), icon);
    }
    // The caption of a restored editor shows it at its left end: the middle
    // of the icon's first column of the caption is the picture's frame colour.
    second->ShowWindow(SW_RESTORE);
    winui::PumpPendingMessages();
    const juce::Image shot = winui::RenderWindow(second->m_hWnd);
    ASSERT_TRUE(shot.isValid());
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    winui::SaveImageAsPng(shot, std::string(QA_TEST_OUTPUT_DIR) + "/editor_caption_icon.png");
    const juce::Colour body = picture.getPixelAt(16, 4);
    int matching = 0;
    for (int y = 0; y < GetSystemMetrics(SM_CYCAPTION) + 8; ++y)
        for (int x = 0; x < 40; ++x)
            matching += shot.getPixelAt(x, y) == body;
    EXPECT_GT(matching, 20) << "the icon's body colour in the caption's left end";
}

TEST_F(EditorFrameTest, InputMonitoringReadsTheActiveEditorsDocument)
{
    EXPECT_EQ(GetActiveDocument(), nullptr);
    const std::string other = files_.file("other48k.wav");
    ASSERT_EQ(std::system(("sox -n -r 48000 -c 1 -b 16 '" + other + "' synth 0.1 sine 440 2>/dev/null").c_str()), 0);
    CQVTWaveEditFrame* first = Open(source);
    CQVTWaveEditFrame* second = Open(other);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_EQ(GetActiveDocument()->GetRate(), 48000u);
    frame->MDIActivate(first);
    winui::PumpPendingMessages();
    EXPECT_EQ(GetActiveDocument(), &first->Model().Document());
    first->SendMessage(WM_CLOSE);
    second->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(GetActiveDocument(), nullptr);
}

TEST_F(EditorFrameTest, EditorsThatOnlyReadAFileAreNumberedInTheirTitlesAndRenumberedAtClose)
{
    const auto title = [](CWnd* editor) {
        std::string text;
        editor->GetWindowText(text);
        return text;
    };
    CQVTWaveEditFrame* owner = Open(source);
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(boxes.empty());
    CQVTWaveEditFrame* second = Open(source);
    CQVTWaveEditFrame* third = Open(source);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>(2, "This file is already open.\nYou cannot overwrite this file."));
    EXPECT_EQ(title(owner), "tone.wav");
    EXPECT_EQ(title(second), "tone.wav [Reference 1]");
    EXPECT_EQ(title(third), "tone.wav [Reference 2]");

    // The lock goes to one of the readers, which shows the bare name; the other becomes 1.
    owner->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    ASSERT_NE(second->OwnsSourceLock(), third->OwnsSourceLock());
    CQVTWaveEditFrame* heir = second->OwnsSourceLock() ? second : third;
    CQVTWaveEditFrame* reader = heir == second ? third : second;
    EXPECT_EQ(title(heir), "tone.wav");
    EXPECT_EQ(title(reader), "tone.wav [Reference 1]");
    EXPECT_EQ(reader->GetWindowNumber(), 1);

    // A reader that closes leaves the numbers below it alone.
    CQVTWaveEditFrame* fourth = Open(source);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(title(fourth), "tone.wav [Reference 2]");
    reader->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(title(heir), "tone.wav");
    EXPECT_EQ(title(fourth), "tone.wav [Reference 1]");

    // A write-protected file is only read, and says so.
    const std::string other = files_.file("protected.wav");
    std::filesystem::copy_file(source, other);
    std::filesystem::permissions(other, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    boxes.clear();
    CQVTWaveEditFrame* holder = Open(other);
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(boxes.empty());
    ASSERT_NE(Open(other), nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"This file is write-protected.\nYou cannot overwrite this file."});
}

TEST_F(EditorFrameTest, TheUndoHistoryFollowsTheActiveEditor)
{
    if (!frame->GetHistoryListBar() || !frame->GetHistoryListBar()->GetHistoryWnd().m_hWnd)
        Command(frame, IDM_EDIT_UNDO_HISTORY);
    ASSERT_NE(frame->GetHistoryListBar(), nullptr);
    CQVTUNDOHistoryWnd& history = frame->GetHistoryListBar()->GetHistoryWnd();
    ASSERT_NE(history.m_hWnd, nullptr);
    CQVTWaveEditFrame* first = Open(source);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(history.GetEditor(), static_cast<CQVTEditorBarLink*>(first));
    CQVTWaveEditFrame* second = Open(source);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(history.GetEditor(), static_cast<CQVTEditorBarLink*>(second));
    second->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(history.GetEditor(), static_cast<CQVTEditorBarLink*>(first));
    first->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(history.GetEditor(), nullptr);
}

TEST_F(EditorFrameTest, ActivationHandsOnTheEditorsEnvelopesBeatTempoAndInsertState)
{
    CQVTWaveEditFrame* first = Open(source);
    ASSERT_NE(first, nullptr);
    CQVTWaveEditFrame* second = Open(source);
    ASSERT_NE(second, nullptr);
    CQVTBeatSetBar* bar = frame->GetBeatSetBar();
    ASSERT_TRUE(bar && bar->m_hWnd);
    first->Model().Beat().Set(0x23, 9050, 4410); // 3/4 at 90.5 BPM
    frame->MDIActivate(first);
    winui::PumpPendingMessages();
    bar->SetBeat(0x37, 15000, 7); // what another editor left there

    frame->MDIActivate(second);
    winui::PumpPendingMessages();
    EXPECT_EQ(std::string(frame->GetStatusBar().GetPaneText(2).GetString()), winui::LoadResourceString(IDS_EDITOR_INSERT));
    EXPECT_EQ(GetAutomationPlayer().GetTrack(), &second->Model().Automation());
    EXPECT_EQ(GetCurrentTempo(), 12000); // no grid of its own
    EXPECT_EQ(bar->GetTempo(), 15000);

    // The insert/overwrite pane is shown again on every activation.
    ToggleOverwriteMode();
    frame->GetStatusBar().SetPaneText(2, "");
    frame->MDIActivate(first);
    winui::PumpPendingMessages();
    EXPECT_EQ(std::string(frame->GetStatusBar().GetPaneText(2).GetString()), winui::LoadResourceString(IDS_EDITOR_OVERWRITE));
    ToggleOverwriteMode();
    EXPECT_EQ(GetAutomationPlayer().GetTrack(), &first->Model().Automation());
    EXPECT_EQ(GetCurrentTempo(), 9050);
    EXPECT_EQ(bar->GetBeatByte(), 0x23);
    EXPECT_EQ(bar->GetTempo(), 9050);
    EXPECT_EQ(bar->GetStartSample(), 4410);

    // The player never keeps a closed editor's track.
    first->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(GetAutomationPlayer().GetTrack(), &second->Model().Automation());
    second->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(GetAutomationPlayer().GetTrack(), nullptr);
}

TEST_F(EditorFrameTest, AClickInTheOverviewBringsThatPlaceIntoTheEditWindow)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    CQVTWaveEditWnd* edit = editor->EditView();
    CQVTWaveDispWnd* overview = editor->OverviewView();
    for (int i = 0; i < 4; ++i)
        Command(editor, IDM_VIEW_ZOOM_IN);
    const RECT shown = edit->layout().wave;
    const std::int64_t widthFrames = edit->XToFrame(shown.right) - edit->XToFrame(shown.left);
    ASSERT_LT(widthFrames, kFrames / 2);
    const RECT wave = overview->layout().wave;
    const int x = static_cast<int>(overview->FrameToX(kFrames * 3 / 4));
    const std::int64_t target = overview->XToFrame(x);
    ASSERT_GT(target, widthFrames);
    overview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, (wave.top + wave.bottom) / 2));
    overview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, (wave.top + wave.bottom) / 2));
    winui::PumpPendingMessages();
    edit->TakeScrollPositions();
    const std::int64_t first = edit->XToFrame(shown.left), last = edit->XToFrame(shown.right);
    EXPECT_LE(first, target);
    EXPECT_GE(last, target);
    EXPECT_GT(first, 0);
}

TEST_F(EditorFrameTest, TheFrameShowsTheEditorMenuWhileAnEditorIsActive)
{
    const HMENU own = ::GetMenu(frame->m_hWnd);
    CQVTWaveEditFrame* first = Open(source);
    ASSERT_NE(first, nullptr);
    const HMENU shown = ::GetMenu(frame->m_hWnd);
    EXPECT_NE(shown, own);
    EXPECT_EQ(::GetMenuItemCount(shown), ::GetMenuItemCount(own) + 2); // the Edit and Process popups
    CMenu* edit = CMenu::FromHandle(shown)->GetSubMenu(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetMenuItemID(0), static_cast<UINT>(IDM_EDIT_UNDO));
    CMenu* process = CMenu::FromHandle(shown)->GetSubMenu(4);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetMenuItemID(0), static_cast<UINT>(IDM_PROCESS_GAIN));
    CQVTWaveEditFrame* second = Open(source);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), shown); // one menu for all editors
    // Closing one leaves the editor menu to the other.
    second->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(GetActiveWaveEditor(), first);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), shown);
    first->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(::GetMenu(frame->m_hWnd), own);
}

TEST_F(EditorFrameTest, SaveWritesTheOpenedWaveFileInPlace)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(3000, 4000);
    Command(editor, IDM_EDIT_ERASE);
    ASSERT_TRUE(editor->Model().modified);
    Command(editor, IDM_FILE_SAVE);
    EXPECT_TRUE(dialogs.empty()); // no name asked
    std::vector<std::int16_t> expected = original;
    std::fill(expected.begin() + 6000, expected.begin() + 8000, 0);
    EXPECT_EQ(SoxSamples(source), expected);
    EXPECT_FALSE(editor->Model().modified);
    EXPECT_TRUE(editor->OwnsSourceLock());
}

TEST_F(EditorFrameTest, TheWindowMenuListsTheDocumentsByTitle)
{
    const std::string other = files_.file("other.wav");
    std::filesystem::copy_file(source, other);
    ASSERT_NE(Open(source), nullptr);
    CQVTWaveEditFrame* second = Open(other);
    ASSERT_NE(second, nullptr);
    CMenu* bar = CMenu::FromHandle(::GetMenu(frame->m_hWnd));
    CMenu* window = nullptr;
    for (int i = 0; i < bar->GetMenuItemCount(); ++i) {
        std::string text;
        bar->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        if (text.rfind("Window", 0) == 0)
            window = bar->GetSubMenu(i);
    }
    ASSERT_NE(window, nullptr);
    std::vector<std::string> listed;
    for (int i = 0; i < window->GetMenuItemCount(); ++i) {
        std::string text;
        window->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        if (text.size() > 1 && text[0] == '&')
            listed.push_back(text);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"&1 tone.wav", "&2 other.wav"}));
}

TEST_F(EditorFrameTest, CtrlAndAltWithTheArrowsMoveTheSelectionEdges)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    CQVTWaveEditWnd* view = editor->EditView();
    auto step = [&](std::int64_t frame, int pixels) {
        return view->ScrollPosToFrame(view->FrameToScrollPos(frame) + pixels);
    };
    auto selection = [&] {
        std::int64_t start = -1, end = -1;
        int channel = 0;
        editor->Model().GetSelection(&start, &end, &channel);
        return std::pair{start, end};
    };
    auto key = [&](int held, UINT vk) {
        winui::SetSimulatedKeyState(held, true);
        editor->SendMessage(held == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, held == VK_MENU ? 0x20000000 : 0);
        winui::SetSimulatedKeyState(held, false);
    };
    // Alt without a selection does nothing; Ctrl selects from the cursor.
    editor->Model().SetCursorFrame(4000);
    key(VK_MENU, VK_RIGHT);
    EXPECT_FALSE(editor->HasSelection());
    key(VK_CONTROL, VK_RIGHT);
    EXPECT_EQ(selection(), std::pair(std::int64_t{4000}, step(4000, 1)));
    key(VK_CONTROL, VK_RIGHT);
    EXPECT_EQ(selection(), std::pair(std::int64_t{4000}, step(4000, 2)));
    key(VK_MENU, VK_LEFT);
    EXPECT_EQ(selection(), std::pair(step(4000, -1), step(4000, 2)));
    EXPECT_EQ(editor->GetCursorFrame(), step(4000, -1));
    // The start never goes below 0.
    editor->SetSelection(0, 100);
    key(VK_MENU, VK_LEFT);
    EXPECT_EQ(selection().first, 0);
}

TEST_F(EditorFrameTest, CutThenSaveKeepsWhatTheClipboardAndOtherWindowsRead)
{
    CQVTWaveEditFrame* first = Open(source);
    ASSERT_NE(first, nullptr);
    CQVTWaveEditFrame* second = Open(source); // only reads the file
    ASSERT_NE(second, nullptr);
    ASSERT_FALSE(second->OwnsSourceLock());
    first->SetSelection(1000, 5000);
    Command(first, IDM_EDIT_CUT);
    boxes.clear();
    Command(first, IDM_FILE_SAVE);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(SoxSamples(source), Without(1000, 5000));
    EXPECT_FALSE(first->Model().modified);

    // The window without the lock may not put its own version over the file.
    second->SetSelection(0, 100);
    Command(second, IDM_EDIT_ERASE);
    SaveAnswer(source);
    answer = IDYES;
    Command(second, IDM_FILE_SAVE_AS);
    ASSERT_FALSE(boxes.empty()); // after the dialog's question whether to replace
    EXPECT_NE(boxes.back().find("another window"), std::string::npos);
    EXPECT_NE(boxes.back().find("tone.wav"), std::string::npos);
    EXPECT_EQ(SoxSamples(source), Without(1000, 5000));
    Command(second, IDM_EDIT_UNDO);

    // The clipboard still holds the cut frames: pasted into a new document.
    frame->SendMessage(WM_COMMAND, IDM_FILE_NEW);
    winui::PumpPendingMessages();
    auto* fresh = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, first);
    Command(fresh, IDM_EDIT_PASTE);
    const std::string clip = files_.file("clip.wav");
    SaveAnswer(clip);
    Command(fresh, IDM_FILE_SAVE_AS);
    // A new document takes the new-file format, stereo by default: both channels of the clip.
    const std::vector<std::int16_t> cut(original.begin() + 2 * 1000, original.begin() + 2 * 5000);
    EXPECT_EQ(SoxSamples(clip), cut);
    // A saved new document is the program's own file: a normal window.
    std::string title;
    fresh->GetWindowText(title);
    EXPECT_EQ(title, "clip.wav");

    // The other window still reads the file as it was opened.
    const std::string kept = files_.file("kept.wav");
    SaveAnswer(kept);
    Command(second, IDM_FILE_SAVE_AS);
    EXPECT_EQ(SoxSamples(kept), original);
    ExpectNoSavingCopies(files_.path());
}

TEST_F(EditorFrameTest, ASaveOntoAFullDiskSaysSoAndNamesTheFile)
{
    const std::string small = files_.file("small");
    std::filesystem::create_directories(small);
    if (::geteuid() != 0 || ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    struct Unmount {
        std::string folder;
        ~Unmount() { ::umount(folder.c_str()); }
    } unmount{small};
    CQVTWaveEditFrame* editor = Open(source); // 86 KB of audio
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(0, 100);
    Command(editor, IDM_EDIT_ERASE);
    const std::string target = small + "/full.wav";
    SaveAnswer(target);
    boxes.clear();
    Command(editor, IDM_FILE_SAVE_AS);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("disk is full"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(target), std::string::npos) << boxes[0];
    EXPECT_TRUE(std::filesystem::is_empty(small)); // no partial file, no temporary copy
    EXPECT_TRUE(editor->Model().modified);
}
