// Edit Tag Information on files of every tagged kind: the dialog of the
// kind is driven like a user would, the tags land in the file, and an
// independent tool reads them back.
#include "DsfTone.h"
#include "EditorFrameFixture.h"
#include "ScriptedDialog.h"

#include "document/FileKinds.h"
#include "editorwindow/TagDialogs.h"
#include "resource_editor_window.h"
#include "resource_tags.h"

#include "VxDSD/VxDSD.h"
#include "VxWaveCore/WindowsMediaRuntime.h"
#include "win32/files.h"
#include "winui/Session.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, got);
        ::pclose(pipe);
    }
    return text;
}

// ffprobe's tags of the container and its streams, "key=value" a line, keys in lower case.
std::string ProbedTags(const std::string& path)
{
    const std::string text = Output("ffprobe -v error -show_entries format_tags:stream_tags -of "
                                    "default=noprint_wrappers=1 '" + path + "'");
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        if (line.rfind("TAG:", 0) == 0)
            line.erase(0, 4);
        for (std::size_t i = 0; i < line.size() && line[i] != '='; ++i)
            line[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
        out += line + "\n";
        at = end + 1;
    }
    return out;
}

bool Has(const std::string& lines, const std::string& line)
{
    return ("\n" + lines).find("\n" + line + "\n") != std::string::npos;
}

std::vector<unsigned char> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StateProbe : public CCmdUI {
public:
    BOOL enabled = TRUE;
    void Enable(BOOL on) override
    {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
};

} // namespace

class EditorTagsTest : public EditorFrameTest {
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (IsSkipped())
            return;
        if (std::system("ffmpeg -version >/dev/null 2>&1") != 0 || std::system("ffprobe -version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "ffmpeg and ffprobe are needed";
    }

    // The next dialog with the control, once it is up, is handled by act.
    void WhenDialog(int controlId, std::function<void(CDialog&)> act)
    {
        juce::MessageManager::callAsync([controlId, act] {
            CWnd* dialog = CWnd::FromHandle(::GetActiveWindow());
            if (dialog && dialog->GetDlgItem(controlId))
                act(*static_cast<CDialog*>(dialog));
        });
    }

    // A second of a tone in the codec, tagged with the title "Old".
    std::string Encode(const char* name, const char* codec, const char* tags = "-metadata title=Old")
    {
        const std::string path = files_.file(name);
        const std::string make = std::string("ffmpeg -nostdin -loglevel error -y -f lavfi -i "
                                             "sine=frequency=440:sample_rate=44100:duration=1 -ac 2 -c:a ") +
                                 codec + " " + tags + " '" + path + "'";
        EXPECT_EQ(std::system(make.c_str()), 0) << make;
        return path;
    }

    // Adds a comment through the Add Comment dialog.
    static void AddComment(CDialog& tags, const char* name, const char* data)
    {
        ScriptNextDialog([=](CDialog& add) {
            add.SetDlgItemText(IDC_COMMENT_NAME, name);
            add.SetDlgItemText(IDC_COMMENT_DATA, data);
            add.SendMessage(WM_COMMAND, IDOK, 0);
        });
        tags.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TAG_ADD_COMMENT, BN_CLICKED), 0);
    }

    bool Enabled(CQVTWaveEditFrame* editor)
    {
        StateProbe probe;
        probe.m_nID = IDM_EDIT_TAG_INFO;
        probe.DoUpdate(editor, TRUE);
        return probe.enabled;
    }
};

TEST_F(EditorTagsTest, EachCompressedKindWritesItsDialogIntoTheFile)
{
    struct Case {
        const char* file;
        const char* codec;
        int kind;
        std::function<void(CDialog&)> fill;
        std::vector<std::string> expected; // ffprobe lines
    };
    const std::vector<Case> cases = {
        {"tone.mp3", "libmp3lame", EDFILE_MP3,
         [](CDialog& d) {
             d.SetDlgItemText(IDC_TAG_TITLE, "Neue Töne");
             d.SetDlgItemText(IDC_TAG_ARTIST, "Player");
             d.SetDlgItemText(IDC_TAG_YEAR, "2025");
             d.SetDlgItemText(IDC_TAG_TRACK, "4/9");
             d.SetDlgItemText(IDC_TAG_COMPOSER, "Writer");
         },
         {"title=Neue Töne", "artist=Player", "date=2025", "track=4/9", "composer=Writer"}},
        {"tone.ogg", "libvorbis", EDFILE_OGG,
         [](CDialog& d) {
             d.SetDlgItemText(IDC_TAG_TITLE, "Neue Töne");
             d.SetDlgItemText(IDC_TAG_DATE, "2025");
             AddComment(d, "MOOD", "calm");
             AddComment(d, "Comment", "first words");
         },
         {"title=Neue Töne", "date=2025", "mood=calm", "comment=first words"}},
        {"tone.flac", "flac", EDFILE_FLAC,
         [](CDialog& d) {
             d.SetDlgItemText(IDC_TAG_TITLE, "Neue Töne");
             d.SetDlgItemText(IDC_TAG_TRACK, "7");
             AddComment(d, "MOOD", "calm");
         },
         {"title=Neue Töne", "track=7", "mood=calm"}},
        {"tone.m4a", "aac", EDFILE_M4A,
         [](CDialog& d) {
             d.SetDlgItemText(IDC_TAG_TITLE, "Neue Töne");
             d.SetDlgItemText(IDC_TAG_ALBUM, "Album");
             d.SetDlgItemText(IDC_TAG_YEAR, "2025");
             d.SetDlgItemText(IDC_TAG_TRACK, "3");
             d.SetDlgItemText(IDC_TAG_TOTAL_TRACKS, "12");
             d.CheckDlgButton(IDC_TAG_COMPILATION, BST_CHECKED);
         },
         {"title=Neue Töne", "album=Album", "date=2025", "track=3/12", "compilation=1"}},
    };
    for (const Case& c : cases) {
        const std::string path = Encode(c.file, c.codec);
        CQVTWaveEditFrame* editor = Open(path);
        ASSERT_NE(editor, nullptr) << c.file;
        ASSERT_EQ(editor->Model().fileKind, static_cast<std::uint32_t>(c.kind)) << c.file;
        EXPECT_TRUE(Enabled(editor)) << c.file;
        const std::vector<std::int16_t> before = PipedSamples("ffmpeg -v error -i '" + path + "' -f s16le -");
        std::string shownTitle;
        WhenDialog(IDC_TAG_TITLE, [&](CDialog& d) {
            d.GetDlgItemText(IDC_TAG_TITLE, shownTitle);
            c.fill(d);
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        Command(editor, IDM_EDIT_TAG_INFO);
        EXPECT_EQ(shownTitle, "Old") << c.file << ": the dialog shows the file's tag";
        const std::string tags = ProbedTags(path);
        for (const std::string& line : c.expected)
            EXPECT_TRUE(Has(tags, line)) << c.file << ": " << line << "\n" << tags;
        EXPECT_EQ(PipedSamples("ffmpeg -v error -i '" + path + "' -f s16le -"), before) << c.file << ": audio kept";
        EXPECT_EQ(editor->Model().Tags().info.title, "Neue Töne") << c.file << ": the other records follow";
        EXPECT_FALSE(editor->Model().modified) << c.file << ": the file already holds the tags";
        EXPECT_TRUE(boxes.empty()) << c.file << ": " << (boxes.empty() ? "" : boxes[0]);
        editor->SendMessage(WM_CLOSE);
        winui::PumpPendingMessages();
    }
}

TEST_F(EditorTagsTest, CancelKeepsTheRecordAndTheFileButRefreshesTheOtherRecords)
{
    const std::string path = Encode("tone.mp3", "libmp3lame");
    CQVTWaveEditFrame* editor = Open(path);
    ASSERT_NE(editor, nullptr);
    const std::vector<unsigned char> original = Bytes(path);
    editor->Model().Tags().info.title = "Stale";
    WhenDialog(IDC_TAG_TITLE, [](CDialog& d) {
        d.SetDlgItemText(IDC_TAG_TITLE, "Ignored");
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Command(editor, IDM_EDIT_TAG_INFO);
    EXPECT_STREQ(editor->Model().Tags().id3.title(), "Old");
    EXPECT_EQ(editor->Model().Tags().info.title, "Old");
    EXPECT_EQ(Bytes(path), original);
    EXPECT_FALSE(editor->Model().modified);
}

TEST_F(EditorTagsTest, AFailedWriteIsToldLeavesTheFileAndMarksTheDocument)
{
    const std::string path = Encode("tone.ogg", "libvorbis");
    CQVTWaveEditFrame* editor = Open(path);
    ASSERT_NE(editor, nullptr);
    // The file changed under the editor into something that is no Ogg file.
    const std::vector<unsigned char> garbage(5000, 'g');
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(garbage.data()), 5000);
    WhenDialog(IDC_TAG_TITLE, [](CDialog& d) {
        d.SetDlgItemText(IDC_TAG_TITLE, "Kept for Save As");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(editor, IDM_EDIT_TAG_INFO);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(path), std::string::npos) << boxes[0];
    EXPECT_EQ(Bytes(path), garbage);
    EXPECT_EQ(editor->Model().Tags().ogg.title, "Kept for Save As");
    EXPECT_TRUE(editor->Model().modified);
}

TEST_F(EditorTagsTest, TheCommentListKeepsItsOrderAndEmptyValuesAndDeletesTheSelectedOne)
{
    CQVTOggTaginfoDlg dialog(false);
    dialog.comments = {"A=1", "LYRICS=", "B=2", "=nameless", "C=3"};
    bool deleteAtFirst = true, deleteWhenSelected = false;
    ScriptNextDialog([&](CDialog& d) {
        auto* list = static_cast<CListCtrl*>(d.GetDlgItem(IDC_TAG_COMMENT_LIST));
        ASSERT_EQ(list->GetItemCount(), 5);
        EXPECT_EQ(list->GetItemText(1, 0), "LYRICS");
        EXPECT_EQ(list->GetItemText(1, 1), "");
        deleteAtFirst = d.GetDlgItem(IDC_TAG_DELETE_COMMENT)->IsWindowEnabled() != FALSE;
        list->SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
        deleteWhenSelected = d.GetDlgItem(IDC_TAG_DELETE_COMMENT)->IsWindowEnabled() != FALSE;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TAG_DELETE_COMMENT, BN_CLICKED), 0);
        AddComment(d, "D", "4");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(deleteAtFirst);
    EXPECT_TRUE(deleteWhenSelected);
    // Opening and OK keep the order; a comment without a name goes.
    EXPECT_EQ(dialog.comments, (std::vector<std::string>{"A=1", "LYRICS=", "B=2", "D=4"}));
}

TEST_F(EditorTagsTest, AnIncompleteCommentOrAWideNameInAFlacFileKeepsTheAddDialogOpen)
{
    const struct {
        bool flac;
        const char* name;
        const char* data;
        bool accepted;
    } cases[] = {{false, "", "x", false},        {false, "MOOD", "", false},
                 {true, "気分", "calm", false},  {false, "気分", "calm", true},
                 {true, "MOOD", "calm", true}};
    for (const auto& c : cases) {
        boxes.clear();
        CQVTOggAddCommentDlg add(nullptr, c.flac);
        bool stillOpen = false;
        ScriptNextDialog([&](CDialog& d) {
            d.SetDlgItemText(IDC_COMMENT_NAME, c.name);
            d.SetDlgItemText(IDC_COMMENT_DATA, c.data);
            d.SendMessage(WM_COMMAND, IDOK, 0);
            stillOpen = ::IsWindow(d.GetSafeHwnd()) && d.IsWindowVisible();
        });
        EXPECT_EQ(add.DoModal(), c.accepted ? IDOK : IDCANCEL) << c.name << "=" << c.data;
        EXPECT_EQ(stillOpen, !c.accepted) << c.name;
        EXPECT_EQ(boxes.size(), c.accepted ? 0u : 1u) << c.name;
        if (c.accepted)
            EXPECT_EQ(add.name + "=" + add.data, std::string(c.name) + "=" + c.data);
    }
}

TEST_F(EditorTagsTest, ADsfTagGetsItsTextsAndAFrontCoverPicture)
{
    const std::string dsf = files_.file("tone.dsf");
    ASSERT_TRUE(WriteDsfTone(files_.file("tone.pcm"), dsf, 8000.0));
    const std::string png = files_.file("cover.png");
    ASSERT_EQ(std::system(("ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=16x8 -frames:v 1 '" + png + "'")
                              .c_str()),
              0);

    const std::string jpeg = files_.file("back.jpg");
    ASSERT_EQ(std::system(("ffmpeg -nostdin -loglevel error -y -f lavfi -i color=blue:s=8x4 -frames:v 1 '" + jpeg +
                           "'").c_str()),
              0);

    answer = IDNO; // stays DSD
    CQVTWaveEditFrame* editor = Open(dsf);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Model().fileKind, static_cast<std::uint32_t>(EDFILE_DSF));
    // The file holds a back-cover picture only: the dialog shows that one.
    {
        DSD_TAG& held = editor->Model().Tags().dsd;
        const std::vector<unsigned char> back = Bytes(jpeg);
        const int at = held.AddPicture(static_cast<int>(back.size()), 4, false);
        ASSERT_EQ(at, 0);
        std::copy(back.begin(), back.end(), held.GetPicture(at)->data);
        std::strcpy(held.GetPicture(at)->mimeType, "image/jpeg");
    }
    boxes.clear();
    SaveAnswer(png);
    std::string pictureBefore, pictureAfter;
    WhenDialog(IDC_TAG_PICTURE_CHOOSE, [&](CDialog& d) {
        d.GetDlgItemText(IDC_TAG_PICTURE_INFO, pictureBefore);
        d.SetDlgItemText(IDC_TAG_TITLE, "Neue Töne");
        d.SetDlgItemText(IDC_TAG_ARTIST, "Player");
        d.SetDlgItemText(IDC_TAG_YEAR, "2025");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TAG_PICTURE_CHOOSE, BN_CLICKED), 0);
        d.GetDlgItemText(IDC_TAG_PICTURE_INFO, pictureAfter);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(editor, IDM_EDIT_TAG_INFO);
    EXPECT_EQ(pictureBefore, "JPEG, 8 x 4");
    EXPECT_EQ(pictureAfter, "cover.png, 16 x 8");
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);

    const DSD_TAG& tag = editor->Model().Tags().dsd;
    ASSERT_EQ(tag.pictureCount, 2);
    EXPECT_EQ(tag.GetPicture(0)->pictureType, 3) << "the new front cover goes first";
    EXPECT_STREQ(tag.GetPicture(0)->mimeType, "image/png");
    EXPECT_EQ(tag.GetPicture(1)->pictureType, 4);
    const std::string tags = ProbedTags(dsf);
    for (const char* line : {"title=Neue Töne", "artist=Player", "date=2025"})
        EXPECT_TRUE(Has(tags, line)) << line << "\n" << tags;
    const std::string streams = Output("ffprobe -v error -show_entries stream=codec_name,width,height -of csv=p=0 '" +
                                       dsf + "'");
    EXPECT_NE(streams.find("png,16,8"), std::string::npos) << streams;
    EXPECT_NE(streams.find("mjpeg,8,4"), std::string::npos) << streams;
    // The DSD stream itself is as it was: its information reads the same.
    DSD_INFO info{};
    ASSERT_EQ(DSDInfo(dsf.c_str(), &info), 0);
    EXPECT_EQ(info.sampleRate, 2822400);
    EXPECT_EQ(info.sampleCount, 2822400);
}

TEST_F(EditorTagsTest, WindowsMediaTagsNeedTheirRuntimeAndStartOnTheCurrentYear)
{
    // ffmpeg's title, without a year.
    const std::string path = Encode("tone.wma", "wmav2");
    ASSERT_TRUE(LoadWindowsMediaRuntime());
    CQVTWaveEditFrame* editor = Open(path);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Model().fileKind, static_cast<std::uint32_t>(EDFILE_WMA));
    EXPECT_TRUE(Enabled(editor));
    ClearWindowsMediaRuntime();
    EXPECT_FALSE(Enabled(editor)) << "no runtime, no dialog";
    Command(editor, IDM_EDIT_TAG_INFO); // opens nothing: no dialog waits for an answer
    ASSERT_TRUE(LoadWindowsMediaRuntime());
    std::string title, year, track;
    int genres = 0;
    WhenDialog(IDC_TAG_GENRE, [&](CDialog& d) {
        d.GetDlgItemText(IDC_TAG_TITLE, title);
        d.GetDlgItemText(IDC_TAG_YEAR, year);
        d.GetDlgItemText(IDC_TAG_TRACK, track);
        genres = static_cast<CComboBox*>(d.GetDlgItem(IDC_TAG_GENRE))->GetCount();
        d.SetDlgItemText(IDC_TAG_TITLE, "Neue Töne");
        d.SetDlgItemText(IDC_TAG_GENRE, "Jazz");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(editor, IDM_EDIT_TAG_INFO);
    const std::time_t now = std::time(nullptr);
    EXPECT_EQ(title, "Old");
    EXPECT_EQ(year, std::to_string(std::localtime(&now)->tm_year + 1900));
    EXPECT_EQ(track, "1");
    EXPECT_GT(genres, 100);
    const std::string tags = ProbedTags(path);
    EXPECT_TRUE(Has(tags, "title=Neue Töne")) << tags;
    EXPECT_TRUE(Has(tags, "genre=Jazz")) << tags;
}

TEST_F(EditorTagsTest, TheTagsOfAnEditedFileSurviveSavingOverIt)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    EditorTagRecords& tags = editor->Model().Tags();
    tags.ogg.album = "Album only an Ogg record holds";
    tags.SnapshotTags();
    WhenDialog(IDC_INFO_TITLE, [](CDialog& d) {
        d.SetDlgItemText(IDC_INFO_TITLE, "During a snapshot");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(editor, IDM_EDIT_TAG_INFO);
    EXPECT_FALSE(editor->Model().modified) << "a dialog under a snapshot marks nothing";
    tags.RestoreTags();
    EXPECT_EQ(tags.info.title, "");
    EXPECT_EQ(tags.ogg.album, "Album only an Ogg record holds");

    // The saved file's INFO texts, read again, would reset every other record.
    tags.info.artist = "Someone";
    editor->Model().modified = true;
    answer = IDYES; // replace the file
    SaveAnswer(source);
    Command(editor, IDM_FILE_SAVE_AS);
    ASSERT_TRUE(Has(ProbedTags(source), "artist=Someone")) << "saved over the opened file";
    EXPECT_EQ(tags.ogg.album, "Album only an Ogg record holds") << "reading the saved file replaced no record";

    // An MP3 written from the document carries its tags.
    tags.id3.set_title("Into the MP3");
    const std::string mp3 = files_.file("saved.mp3");
    winui::SetFileDialogResponder([mp3](const winui::FileDialogRequest&) {
        winui::FileDialogAnswer chosen;
        chosen.result = IDOK;
        chosen.names = {mp3};
        chosen.filterIndex = 6; // MP3
        return chosen;
    });
    Command(editor, IDM_FILE_SAVE_AS);
    EXPECT_TRUE(Has(ProbedTags(mp3), "title=Into the MP3")) << ProbedTags(mp3);
}

TEST_F(EditorTagsTest, AKindWithoutTagsKeepsTheCommandDisabled)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Enabled(editor));
    for (std::uint32_t kind : {EDFILE_ATRAC, EDFILE_AIFF, EDFILE_MP4, EDFILE_DSDIFF}) {
        editor->Model().fileKind = kind;
        EXPECT_FALSE(Enabled(editor)) << kind;
        Command(editor, IDM_EDIT_TAG_INFO); // opens nothing: no dialog waits for an answer
    }
}

namespace {

struct DialogLanguage {
    const char* name;
    LANGID language;
    // Of the MP3, Windows Media, Ogg Vorbis, FLAC, MP4 and DSF dialogs.
    std::array<const char*, 6> captions;
};

class TagDialogLayoutTest : public EditorFrameTest, public ::testing::WithParamInterface<DialogLanguage> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
        EditorFrameTest::SetUp();
    }
    void TearDown() override
    {
        EditorFrameTest::TearDown();
        SetThreadUILanguage(previous_);
    }

    // Every control of the dialog lies inside its client area; the dialog goes to a PNG.
    void Check(CDialog& dialog, const std::string& file)
    {
        CRect client;
        dialog.GetClientRect(&client);
        int controls = 0;
        for (CWnd* child = dialog.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            CRect r;
            child->GetWindowRect(&r);
            dialog.ScreenToClient(&r);
            // A combo box's window holds its drop-down list too.
            if (dynamic_cast<CComboBox*>(child))
                r.bottom = r.top + 1;
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << file << ": control " << child->GetDlgCtrlID();
            ++controls;
        }
        EXPECT_GT(controls, 10) << file;
        std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
        EXPECT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(dialog.m_hWnd),
                                          std::string(QA_TEST_OUTPUT_DIR) + "/" + file + "_" + GetParam().name + ".png"));
    }

    template <class Dialog>
    void Show(Dialog& dialog, const std::string& file, std::string* caption = nullptr)
    {
        juce::MessageManager::callAsync([&] {
            if (CWnd* up = CWnd::FromHandle(::GetActiveWindow()); up && up->GetDlgItem(IDC_TAG_TITLE)) {
                Check(*static_cast<CDialog*>(up), file);
                if (caption)
                    up->GetWindowText(*caption);
                up->SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << file;
    }

private:
    LANGID previous_ = 0;
};

TEST_P(TagDialogLayoutTest, EveryTagDialogFitsItsControlsInTheLanguage)
{
    std::array<std::string, 6> captions;
    CQVTMP3ID3TagV2Dlg id3;
    Show(id3, "tag_id3", &captions[0]);
    CQVTWMAID3TagV1Dlg wma;
    wma.genres = {"Blues", "Jazz"};
    Show(wma, "tag_wma", &captions[1]);
    CQVTOggTaginfoDlg ogg(false);
    ogg.comments = {"MOOD=calm", "Comment=words"};
    Show(ogg, "tag_vorbis", &captions[2]);
    CQVTOggTaginfoDlg flac(true);
    Show(flac, "tag_flac", &captions[3]);
    CQVTMP4MetaDlg mp4;
    Show(mp4, "tag_mp4", &captions[4]);
    CQVTDSDID3TagV2Dlg dsd;
    Show(dsd, "tag_dsd", &captions[5]);
    for (std::size_t i = 0; i < captions.size(); ++i)
        EXPECT_EQ(captions[i], GetParam().captions[i]) << i;
}

TEST_P(TagDialogLayoutTest, TheMp4GenreBoxOffersTheGenresAndItsNoGenreEntryStoresNone)
{
    const std::string none = GetParam().language == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT) ? "\xE3\x81\xAA\xE3\x81\x97"
                                                                                               : "None";
    struct Case {
        int choose;       // the item chosen, -1 for none
        const char* typed; // then typed over it, or null
        const char* stored;
    } cases[] = {{-1, nullptr, "Jazz"}, {0, nullptr, ""}, {5, nullptr, "Classical"}, {25, nullptr, "World"},
                 {-1, "My Own", "My Own"}, {-1, "", ""}};
    for (const Case& c : cases) {
        CQVTMP4MetaDlg mp4;
        mp4.meta.genre = "Jazz";
        std::vector<std::string> items;
        std::string shown;
        juce::MessageManager::callAsync([&] {
            CWnd* up = CWnd::FromHandle(::GetActiveWindow());
            auto* box = up ? static_cast<CComboBox*>(up->GetDlgItem(IDC_TAG_GENRE)) : nullptr;
            if (!box)
                return;
            for (int i = 0; i < box->GetCount(); ++i) {
                std::string item;
                box->GetLBText(i, item);
                items.push_back(item);
            }
            if (c.choose >= 0) {
                box->SetCurSel(c.choose);
                up->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TAG_GENRE, CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(box->m_hWnd));
            }
            if (c.typed)
                box->SetWindowText(c.typed);
            box->GetWindowText(shown);
            up->SendMessage(WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(mp4.DoModal(), IDOK);
        ASSERT_EQ(items.size(), 26u);
        EXPECT_EQ(items.front(), none);
        EXPECT_EQ(items[1], "Alternative");
        EXPECT_EQ(items.back(), "World");
        EXPECT_EQ(mp4.meta.genre, c.stored) << c.choose << " shown " << shown;
    }
    // The no-genre entry's text typed in stores no genre either.
    CQVTMP4MetaDlg typed;
    juce::MessageManager::callAsync([&] {
        CWnd* up = CWnd::FromHandle(::GetActiveWindow());
        if (!up)
            return;
        up->SetDlgItemText(IDC_TAG_GENRE, none.c_str());
        up->SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(typed.DoModal(), IDOK);
    EXPECT_EQ(typed.meta.genre, "");
}

TEST_P(TagDialogLayoutTest, DsfTextsStopAtWhatTheTagFieldsHold)
{
    CQVTDSDID3TagV2Dlg dsd;
    std::vector<UINT> limits;
    juce::MessageManager::callAsync([&] {
        CWnd* up = CWnd::FromHandle(::GetActiveWindow());
        if (!up || !up->GetDlgItem(IDC_TAG_TITLE))
            return;
        for (int id : {IDC_TAG_TITLE, IDC_TAG_ARTIST, IDC_TAG_ALBUM, IDC_TAG_COMPOSER, IDC_TAG_COPYRIGHT, IDC_TAG_GENRE,
                       IDC_TAG_TRACK, IDC_TAG_COMMENT})
            limits.push_back(static_cast<CEdit*>(up->GetDlgItem(id))->GetLimitText());
        up->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dsd.DoModal(), IDCANCEL);
    EXPECT_EQ(limits, std::vector<UINT>(8, 513));
}

TEST_P(TagDialogLayoutTest, TheDsfDialogDrawsItsPictureInItsBox)
{
    // A wide picture, red on the left and blue on the right, from outside the program.
    for (const char* name : {"halves.png", "halves.jpg"}) {
        const std::string file = files_.file(name);
        ASSERT_EQ(std::system(("ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=16x16 -f lavfi -i "
                               "color=blue:s=16x16 -filter_complex hstack -frames:v 1 '" + file + "'").c_str()),
                  0);
        const std::vector<unsigned char> bytes = Bytes(file);
        CQVTDSDID3TagV2Dlg dsd;
        dsd.picture = bytes.data();
        dsd.pictureSize = static_cast<int>(bytes.size());
        juce::Image shot;
        CRect box;
        juce::MessageManager::callAsync([&] {
            CWnd* up = CWnd::FromHandle(::GetActiveWindow());
            CWnd* control = up ? up->GetDlgItem(IDC_TAG_PICTURE) : nullptr;
            if (!control)
                return;
            CRect window;
            up->GetWindowRect(&window);
            control->GetWindowRect(&box);
            box.OffsetRect(-window.left, -window.top);
            shot = winui::RenderWindow(up->m_hWnd);
            winui::SaveImageAsPng(shot, std::string(QA_TEST_OUTPUT_DIR) + "/tag_dsd_picture_" + GetParam().name +
                                            (name[7] == 'p' ? ".png" : "_jpeg.png"));
            up->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dsd.DoModal(), IDCANCEL);
        ASSERT_TRUE(shot.isValid()) << name;
        ASSERT_GT(box.Width(), 20) << name;
        // Two to one in a square box: the halves fill its width, around its middle row.
        const int middle = box.CenterPoint().y;
        const juce::Colour left = shot.getPixelAt(box.left + box.Width() / 4, middle);
        const juce::Colour right = shot.getPixelAt(box.left + 3 * box.Width() / 4, middle);
        const juce::Colour above = shot.getPixelAt(box.CenterPoint().x, box.top + box.Height() / 8);
        EXPECT_TRUE(left.getRed() > 200 && left.getGreen() < 60 && left.getBlue() < 60) << name;
        EXPECT_TRUE(right.getBlue() > 200 && right.getGreen() < 60 && right.getRed() < 60) << name;
        // Neither red nor blue holds green: above the picture the box shows its grey.
        EXPECT_GT(above.getGreen(), 150) << name << ": the picture keeps its proportions";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TagDialogLayoutTest,
                         ::testing::Values(DialogLanguage{"English",
                                                          MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                                          {"MP3 Information(ID3 Tag v2.3) ", "WMA Tag Information",
                                                           "Ogg Vorbis Information", "FLAC Vorbis information",
                                                           "AAC Information", "DSF(Tag) Information"}},
                                           DialogLanguage{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                                          {"MP3 情報(ID3 Tag v2.3) ", "WMA タグ情報", "Ogg Vorbis 情報",
                                                           "FLAC Vorbis 情報", "AAC 情報", "DSF(タグ) 情報"}}),
                         [](const ::testing::TestParamInfo<DialogLanguage>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
