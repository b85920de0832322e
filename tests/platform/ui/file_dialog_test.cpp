// File dialogs answered by a script: the paths they hand back, their
// validation before OK, and the program's child dialog inside them.
#include "TempDir.h"
#include "UiTest.h"

#include <cstdlib>
#include <fstream>

namespace {

class FileDialogTest : public UiTest {
protected:
    void SetUp() override
    {
        for (const char* name : {"b.wav", "a.WAV", "c.mp3", ".hidden.wav"})
            std::ofstream(dir.file(name)) << "x";
        std::filesystem::create_directory(dir.file("sub"));
    }
    void TearDown() override
    {
        winui::SetFileDialogResponder(nullptr);
        SetThreadUILanguage(0);
        UiTest::TearDown();
    }
    std::vector<std::string> ListShown(HWND dialog)
    {
        CListCtrl* items = Items(dialog);
        std::vector<std::string> shown;
        for (int i = 0; i < items->GetItemCount(); ++i)
            shown.push_back(items->GetItemText(i, 0));
        return shown;
    }
    static CListCtrl* Items(HWND dialog)
    {
        return static_cast<CListCtrl*>(CWnd::FromHandle(GetDlgItem(GetDlgItem(dialog, IDC_FILEDLG_LIST), IDC_FILEDLG_ITEMS)));
    }
    TempDir dir;
};

TEST_F(FileDialogTest, MultiSelectHandsBackEveryPathInOrder)
{
    std::vector<std::string> shown;
    winui::FileDialogRequest seen{};
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& r) {
        seen = r;
        shown = ListShown(r.dialog);
        return winui::FileDialogAnswer{IDOK, "", {"b.wav", "a.WAV"}, 0};
    });
    CFileDialog dialog(TRUE, "wav", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                       "Wave (*.wav)|*.wav|All files (*.*)|*.*||");
    std::vector<char> buffer(16384, '\0');
    dialog.m_ofn.lpstrFile = buffer.data();
    dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.m_ofn.lpstrInitialDir = dir.path().c_str();
    ASSERT_EQ(dialog.DoModal(), IDOK);

    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.title, "Open");
    EXPECT_EQ(seen.folder, dir.path());
    ASSERT_EQ(seen.filters.size(), 2u);
    EXPECT_EQ(seen.filters[0], (std::pair<std::string, std::string>{"Wave (*.wav)", "*.wav"}));
    // Folders first, then the type's files in name order, case aside; no hidden files.
    EXPECT_EQ(shown, (std::vector<std::string>{"sub/", "a.WAV", "b.wav"}));

    std::vector<std::string> paths;
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        paths.push_back(dialog.GetNextPathName(pos).GetString());
    EXPECT_EQ(paths, (std::vector<std::string>{dir.file("b.wav"), dir.file("a.WAV")}));
    // The buffer: the folder, each name, and one more NUL.
    const std::string expected = dir.path() + '\0' + "b.wav" + '\0' + "a.WAV" + '\0' + '\0';
    EXPECT_EQ(std::string(buffer.data(), expected.size()), expected);
    EXPECT_EQ(dialog.m_ofn.nFileOffset, dir.path().size() + 1);
    EXPECT_EQ(dialog.GetPathName(), dir.path().c_str());
}

TEST_F(FileDialogTest, OneFileGetsItsPathPartsAndTheDefaultExtension)
{
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest&) {
        return winui::FileDialogAnswer{IDOK, dir.path() + "/sub", {"take"}, 0};
    });
    CFileDialog save(FALSE, "wav", nullptr, OFN_OVERWRITEPROMPT, "Wave (*.wav)|*.wav||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), (dir.path() + "/sub/take.wav").c_str());
    EXPECT_EQ(save.GetFileName(), "take.wav");
    EXPECT_EQ(save.GetFileExt(), "wav");
    EXPECT_EQ(save.GetFileTitle(), "take");
    EXPECT_EQ(save.GetFolderPath(), (dir.path() + "/sub").c_str());
    POSITION pos = save.GetStartPosition();
    EXPECT_EQ(save.GetNextPathName(pos), save.GetPathName());
    EXPECT_EQ(pos, nullptr);
}

TEST_F(FileDialogTest, RefusedAnswersCancelAfterTheirMessageInTheUsersLanguage)
{
    std::vector<std::string> boxes;
    winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDNO;
    });
    struct Case {
        BOOL open;
        DWORD flags;
        std::vector<std::string> names;
        const char* english;
        const char* japanese;
    } cases[] = {
        {TRUE, OFN_FILEMUSTEXIST, {"missing.wav"}, "missing.wav\nFile not found.", "missing.wav\nファイルが見つかりません。"},
        {TRUE, OFN_CREATEPROMPT, {"new.wav"}, "new.wav\nThis file does not exist.\nCreate the file?",
         "new.wav\nこのファイルは存在しません。\nファイルを作成しますか?"},
        {FALSE, OFN_OVERWRITEPROMPT, {"b.wav"}, "b.wav already exists.\nDo you want to replace it?",
         "b.wav は既に存在します。\n上書きしますか?"},
        {FALSE, 0, {"nowhere/x.wav"}, "nowhere/x.wav\nPath does not exist.", "nowhere/x.wav\nパスが存在しません。"},
        {TRUE, OFN_ALLOWMULTISELECT, {"b.wav", "sub/x.wav"}, "The files must be in one folder.",
         "複数のファイルは同じフォルダーから選んでください。"},
    };
    for (const LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}) {
        SetThreadUILanguage(language);
        const bool japanese = PRIMARYLANGID(language) == LANG_JAPANESE;
        for (const Case& c : cases) {
            const char* expected = japanese ? c.japanese : c.english;
            SCOPED_TRACE(expected);
            boxes.clear();
            winui::SetFileDialogResponder([&](const winui::FileDialogRequest&) {
                return winui::FileDialogAnswer{IDOK, dir.path(), c.names, 0};
            });
            CFileDialog dialog(c.open, nullptr, nullptr, c.flags, "All (*.*)|*.*||");
            std::vector<char> buffer(4096, '\0');
            dialog.m_ofn.lpstrFile = buffer.data();
            dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(expected), std::string::npos) << boxes[0];
        }
    }
}

TEST_F(FileDialogTest, ATooSmallBufferFailsWithTheSizeNeeded)
{
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest&) {
        return winui::FileDialogAnswer{IDOK, dir.path(), {"a.WAV", "b.wav"}, 0};
    });
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, nullptr);
    char small[8] = {};
    dialog.m_ofn.lpstrFile = small;
    dialog.m_ofn.nMaxFile = sizeof small;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    WORD needed = 0;
    std::memcpy(&needed, small, sizeof needed);
    EXPECT_EQ(needed, dir.path().size() + 1 + 6 + 6 + 1);
}

// The controls whose text does not fit them, as "id:text".
std::vector<std::string> CutTexts(HWND dialog)
{
    std::vector<std::string> cut;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        CWnd* control = CWnd::FromHandle(child);
        std::string shown;
        control->GetWindowText(shown);
        std::erase(shown, '&');
        if (shown.empty() || !control->IsWindowVisible())
            continue;
        CRect r;
        control->GetClientRect(&r);
        CClientDC dc(control);
        CFont* old = dc.SelectObject(control->GetFont());
        const int needed = dc.GetTextExtent(shown).cx;
        dc.SelectObject(old);
        char kind[32] = {};
        GetClassName(child, kind, sizeof kind);
        const bool box = std::string(kind) == "Button" && (control->GetStyle() & 0xF) == BS_AUTOCHECKBOX;
        if (needed > r.Width() - (box ? 16 : 0))
            cut.push_back(std::to_string(control->GetDlgCtrlID()) + ":" + shown);
    }
    return cut;
}

TEST_F(FileDialogTest, InJapaneseTheDialogSpeaksJapaneseAndEveryLabelFits)
{
    struct Case {
        bool open;
        const char* title;
        const char* place;
        const char* ok;
    } cases[] = {{true, "開く", "ファイルの場所(&I):", "開く(&O)"}, {false, "名前を付けて保存", "保存する場所(&I):", "保存(&S)"}};
    for (const LANGID language : {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}) {
        SetThreadUILanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title);
            std::string title, place, ok, type;
            std::vector<std::string> cut;
            winui::SetFileDialogResponder([&](const winui::FileDialogRequest& r) {
                title = r.title;
                CWnd::FromHandle(GetDlgItem(r.dialog, 1091))->GetWindowText(place);
                CWnd::FromHandle(GetDlgItem(r.dialog, IDOK))->GetWindowText(ok);
                const std::vector<std::string> shown = ListShown(r.dialog);
                for (int i = 0; i < static_cast<int>(shown.size()); ++i)
                    if (shown[static_cast<std::size_t>(i)] == "sub/")
                        type = Items(r.dialog)->GetItemText(i, 2);
                cut = CutTexts(r.dialog);
                return winui::FileDialogAnswer{IDCANCEL, "", {}, 0};
            });
            CFileDialog dialog(c.open, nullptr, nullptr, 0, "Wave (*.wav)|*.wav||");
            dialog.m_ofn.lpstrInitialDir = dir.path().c_str();
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
            EXPECT_TRUE(cut.empty()) << cut.front();
            if (PRIMARYLANGID(language) != LANG_JAPANESE) {
                EXPECT_EQ(title, c.open ? "Open" : "Save As");
                EXPECT_EQ(type, "Folder");
                continue;
            }
            EXPECT_EQ(title, c.title);
            EXPECT_EQ(place, c.place);
            EXPECT_EQ(ok, c.ok);
            EXPECT_EQ(type, "ファイル フォルダー");
        }
    }
    SetThreadUILanguage(0);
}

TEST_F(FileDialogTest, WithoutDisplayOrScriptTheDialogCancels)
{
    CFileDialog dialog(TRUE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

// The program's own part of the dialog: a child of the visible window.
class ProgramFileDialog : public CFileDialog {
public:
    ProgramFileDialog() : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Wave (*.wav)|*.wav||") {}
    std::vector<std::string> events;
    bool refuse = true;

protected:
    BOOL OnInitDialog() override
    {
        events.push_back(GetParent()->GetDlgItem(IDC_FILEDLG_LIST) ? "init with list" : "init");
        return TRUE;
    }
    void OnInitDone() override { events.push_back("done"); }
    void OnFolderChange() override { events.push_back("folder"); }
    BOOL OnFileNameOK() override
    {
        events.push_back("ok? " + std::string(GetFileName()));
        return std::exchange(refuse, false);
    }
};

TEST_F(FileDialogTest, TheProgramsChildDialogHearsTheDialogsEvents)
{
    ProgramFileDialog dialog;
    dialog.m_ofn.lpstrInitialDir = dir.path().c_str();
    int rounds = 0;
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& r) {
        ++rounds;
        // The first OK is refused by the program; the user tries again.
        CWnd* window = CWnd::FromHandle(r.dialog);
        window->SetDlgItemText(IDC_FILEDLG_NAME, "b.wav");
        window->SendMessage(WM_COMMAND, IDOK);
        return winui::FileDialogAnswer{IDOK, "", {"b.wav"}, 0};
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init with list", "folder", "done", "ok? b.wav", "ok? b.wav"}));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// The view box and the view commands to the file list switch the same view;
// the box follows a command from elsewhere, and the list tells its mode.
TEST_F(FileDialogTest, TheListsViewFollowsTheViewBoxAndTheViewCommands)
{
    struct Seen {
        UINT mode;
        int view;
        int choice;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    std::vector<std::string> details;
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& r) {
        CWnd* window = CWnd::FromHandle(r.dialog);
        CWnd* list = window->GetDlgItem(IDC_FILEDLG_LIST);
        auto* box = static_cast<CComboBox*>(window->GetDlgItem(IDC_FILEDLG_VIEW));
        const auto note = [&] {
            seen.push_back({static_cast<UINT>(list->SendMessage(FDM_GETVIEWMODE)), Items(r.dialog)->GetView(),
                            box->GetCurSel()});
        };
        note();
        box->SetCurSel(3); // Details, as the user picks it
        window->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILEDLG_VIEW, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(box->m_hWnd));
        note();
        for (int column = 0; column < 4; ++column)
            details.push_back(Items(r.dialog)->GetItemText(2, column)); // b.wav, after sub/ and a.WAV
        list->SendMessage(WM_COMMAND, FCIDM_SHVIEW_LARGEICON, 0);
        note();
        list->SendMessage(WM_COMMAND, FCIDM_SHVIEW_THUMBNAIL, 0);
        note();
        return winui::FileDialogAnswer{IDCANCEL, "", {}, 0};
    });
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Wave (*.wav)|*.wav||");
    dialog.m_ofn.lpstrInitialDir = dir.path().c_str();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(seen, (std::vector<Seen>{{FCIDM_SHVIEW_LIST, LV_VIEW_LIST, 2},
                                       {FCIDM_SHVIEW_REPORT, LV_VIEW_DETAILS, 3},
                                       {FCIDM_SHVIEW_LARGEICON, LV_VIEW_ICON, 0},
                                       {FCIDM_SHVIEW_THUMBNAIL, LV_VIEW_ICON, 0}}));
    ASSERT_EQ(details.size(), 4u);
    EXPECT_EQ(details[0], "b.wav");
    EXPECT_EQ(details[1], "1 KB");
    EXPECT_EQ(details[2], "WAV File");
    EXPECT_EQ(details[3].size(), std::string("2026-01-01 00:00").size());
}

// In thumbnails each picture file shows scaled down in its cell; a file that
// only has a picture's name keeps the page, and other views the icons.
TEST_F(FileDialogTest, ThumbnailsShowThePicturesOfPictureFiles)
{
    {
        juce::Image red(juce::Image::RGB, 40, 20, true);
        red.clear(red.getBounds(), juce::Colours::red);
        juce::FileOutputStream out(juce::File(dir.file("cover.png")));
        juce::PNGImageFormat().writeImageToStream(red, out);
    }
    std::ofstream(dir.file("fake.png")) << "not a picture";
    struct Shown {
        int cover = -1, fake = -1, iconSize = 0;
        juce::Colour centre;
    };
    const auto look = [](HWND dialog, Shown& shown) {
        CListCtrl* items = Items(dialog);
        for (int i = 0; i < items->GetItemCount(); ++i) {
            LVITEM item{};
            item.mask = LVIF_IMAGE;
            item.iItem = i;
            items->GetItem(&item);
            if (items->GetItemText(i, 0) == "cover.png")
                shown.cover = item.iImage;
            if (items->GetItemText(i, 0) == "fake.png")
                shown.fake = item.iImage;
        }
        int height = 0;
        ImageList_GetIconSize(items->GetImageList(LVSIL_NORMAL), &shown.iconSize, &height);
        for (int i = 0; i < items->GetItemCount(); ++i)
            if (items->GetItemText(i, 0) == "cover.png") {
                CRect cell;
                items->GetItemRect(i, &cell, LVIR_BOUNDS);
                const juce::Image picture = winui::RenderWindow(items->m_hWnd);
                shown.centre = picture.getPixelAt(cell.CenterPoint().x, cell.top + 4 + shown.iconSize / 2);
            }
    };
    Shown thumbnails, icons;
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& r) {
        CWnd* list = CWnd::FromHandle(GetDlgItem(r.dialog, IDC_FILEDLG_LIST));
        list->SendMessage(WM_COMMAND, FCIDM_SHVIEW_THUMBNAIL, 0);
        look(r.dialog, thumbnails);
        list->SendMessage(WM_COMMAND, FCIDM_SHVIEW_LARGEICON, 0);
        look(r.dialog, icons);
        return winui::FileDialogAnswer{IDCANCEL, "", {}, 0};
    });
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Pictures (*.png)|*.png||");
    dialog.m_ofn.lpstrInitialDir = dir.path().c_str();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GE(thumbnails.cover, 2) << "a picture of its own after the folder and the page";
    EXPECT_EQ(thumbnails.fake, 1);
    EXPECT_EQ(thumbnails.iconSize, 64);
    EXPECT_EQ(thumbnails.centre.withAlpha(1.0f), juce::Colours::red);
    EXPECT_EQ(icons.cover, 1);
    EXPECT_EQ(icons.iconSize, 32);
}

// A user's choice in the list: the row selected, then opened.
void ChooseRow(HWND dialog, CListCtrl* items, int row)
{
    NMLISTVIEW change{};
    change.hdr = {items->m_hWnd, IDC_FILEDLG_ITEMS, LVN_ITEMCHANGED};
    change.iItem = row;
    change.uNewState = LVIS_SELECTED;
    ::SendMessage(dialog, WM_NOTIFY, IDC_FILEDLG_ITEMS, reinterpret_cast<LPARAM>(&change));
    NMITEMACTIVATE open{};
    open.hdr = {items->m_hWnd, IDC_FILEDLG_ITEMS, NM_DBLCLK};
    open.iItem = row;
    ::SendMessage(dialog, WM_NOTIFY, IDC_FILEDLG_ITEMS, reinterpret_cast<LPARAM>(&open));
}

TEST_F(FileDialogTest, AFileWhoseNameIsNotUtf8OpensFromTheList)
{
    const std::string odd = "bad\xff\xfeutf8.wav";
    std::ofstream(dir.file(odd)) << "x";
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& r) {
        CListCtrl* items = Items(r.dialog);
        for (int row = 0; row < items->GetItemCount(); ++row)
            if (items->GetItemText(row, 0).substr(0, 3) == "bad")
                ChooseRow(r.dialog, items, row);
        return winui::FileDialogAnswer{IDCANCEL, "", {}, 0};
    });
    CFileDialog dialog(TRUE, "wav", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Wave (*.wav)|*.wav||");
    dialog.m_ofn.lpstrInitialDir = dir.path().c_str();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.GetPathName().GetString()), dir.file(odd)) << "the listing's bytes";
}

TEST_F(FileDialogTest, ItStartsInTheFolderLastUsedElseAtHomeAndGoesUpAndHome)
{
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", dir.file("sub").c_str(), 1);
    std::vector<std::string> folders;
    auto chain = [](HWND dialog) {
        auto* box = static_cast<CComboBox*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_FILEDLG_FOLDER)));
        std::string text;
        box->GetLBText(box->GetCurSel(), text);
        return text;
    };
    // Opened from the list at home, then Up and Home pressed.
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& r) {
        folders.push_back(r.folder);
        ::SendMessage(r.dialog, WM_COMMAND, MAKEWPARAM(IDC_FILEDLG_UP, BN_CLICKED), 0);
        folders.push_back(chain(r.dialog));
        ::SendMessage(r.dialog, WM_COMMAND, MAKEWPARAM(IDC_FILEDLG_HOME, BN_CLICKED), 0);
        folders.push_back(chain(r.dialog));
        return winui::FileDialogAnswer{IDOK, dir.path(), {"b.wav"}, 0};
    });
    CFileDialog first(TRUE, "wav", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Wave (*.wav)|*.wav||");
    ASSERT_EQ(first.DoModal(), IDOK);
    // The next dialog without a folder of its own starts where the first ended.
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& r) {
        folders.push_back(r.folder);
        return winui::FileDialogAnswer{IDCANCEL, "", {}, 0};
    });
    CFileDialog second(TRUE, "wav", nullptr, OFN_HIDEREADONLY, "Wave (*.wav)|*.wav||");
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    ::setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(folders, (std::vector<std::string>{dir.file("sub"), dir.path(), dir.file("sub"), dir.path()}));
}

} // namespace
