// The program's file dialogs: the UI font on the dialog's boxes, labels and
// buttons; the file list's view remembered under a settings key from one
// dialog to the next; F1 and context help.
#include "AppFixture.h"

#include "shellui/FileDialogs.h"
#include "shellui/HelpTopics.h"
#include "winui/ContextHelp.h"

#include <functional>

namespace {

constexpr char kSection[] = "FileDialogTest";
constexpr char kKey[] = "ViewMode";

class FileDialogsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        WriteStringSetting(kSection, nullptr, nullptr, kSettingsFileName, TRUE);
    }
    void TearDown() override
    {
        winui::SetFileDialogResponder(nullptr);
        AppFixture::TearDown();
    }
    static int Stored() { return ReadIntSetting(kSection, kKey, -1, kSettingsFileName, TRUE); }

    // Runs the dialog; inside it, acts on the dialog's window and its list.
    void Run(CFileDialog& dialog, const std::function<void(CWnd& window, CWnd& list)>& act)
    {
        dialog.m_ofn.lpstrInitialDir = files_.path().c_str();
        winui::SetFileDialogResponder([&](const winui::FileDialogRequest& r) {
            CWnd* window = CWnd::FromHandle(r.dialog);
            act(*window, *window->GetDlgItem(IDC_FILEDLG_LIST));
            return winui::FileDialogAnswer{IDCANCEL, "", {}, 0};
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    static UINT ShownMode(CWnd& list) { return static_cast<UINT>(list.SendMessage(FDM_GETVIEWMODE)); }
    // The user picks a view in the dialog's view box: 0 large icons, 1 small
    // icons, 2 list, 3 details.
    static void PickView(CWnd& window, int choice)
    {
        auto* box = static_cast<CComboBox*>(window.GetDlgItem(IDC_FILEDLG_VIEW));
        box->SetCurSel(choice);
        window.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILEDLG_VIEW, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(box->m_hWnd));
    }
};

TEST_F(FileDialogsTest, TheBoxesLabelsAndButtonsTakeTheUiFontAndTheLabelsGrow)
{
    CFont* font = Make().GetFont(UiPointFont);
    ASSERT_NE(font, nullptr);
    const auto fontOf = [](CWnd* control) { return reinterpret_cast<HFONT>(control->SendMessage(WM_GETFONT)); };
    struct Seen {
        std::vector<HFONT> fonts;
        int labelHeight = 0;
    };
    const auto look = [&](CWnd& window, Seen& seen) {
        for (int id : {IDC_FILEDLG_FOLDER, IDC_FILEDLG_TYPE, IDC_FILEDLG_VIEW, IDOK, IDCANCEL, 1090})
            seen.fonts.push_back(fontOf(window.GetDlgItem(id)));
        CRect label;
        window.GetDlgItem(1090)->GetWindowRect(&label); // "File &name:"
        seen.labelHeight = label.Height();
    };
    Seen plain, program;
    CFileDialog standard(TRUE);
    Run(standard, [&](CWnd& window, CWnd&) { look(window, plain); });
    CQVTFileDialog own(TRUE);
    Run(own, [&](CWnd& window, CWnd&) { look(window, program); });

    const auto ui = static_cast<HFONT>(font->m_hObject);
    for (size_t i = 0; i < program.fonts.size(); ++i) {
        EXPECT_EQ(program.fonts[i], ui) << "control " << i;
        EXPECT_NE(plain.fonts[i], ui) << "control " << i;
    }
    EXPECT_EQ(program.labelHeight, plain.labelHeight + 5);
}

// Each row: the views chosen in one dialog (details in the view box, the
// others by command to the list), and the mode stored after it closes.
TEST_F(FileDialogsTest, TheViewLeftInOneDialogIsTheOneTheNextOpensWith)
{
    Make();
    struct Round {
        std::vector<UINT> commands;
        int stored;
    } rounds[] = {
        {{}, FCIDM_SHVIEW_LIST}, // nothing remembered yet: the default, written back
        {{FCIDM_SHVIEW_REPORT}, FCIDM_SHVIEW_REPORT},
        {{FCIDM_SHVIEW_SMALLICON}, FCIDM_SHVIEW_REPORT}, // small icons are never remembered
        {{FCIDM_SHVIEW_THUMBNAIL, FCIDM_SHVIEW_LARGEICON}, FCIDM_SHVIEW_LARGEICON},
        {{FCIDM_SHVIEW_TILE}, FCIDM_SHVIEW_TILE},
    };
    UINT expectedOpening = FCIDM_SHVIEW_LIST;
    for (const Round& round : rounds) {
        CQVTSpecialListViewFileDialog dialog(TRUE);
        dialog.SetViewModeKey(FCIDM_SHVIEW_LIST, kSection, kKey);
        UINT opened = 0;
        Run(dialog, [&](CWnd& window, CWnd& list) {
            opened = ShownMode(list);
            for (UINT command : round.commands)
                if (command == FCIDM_SHVIEW_REPORT)
                    PickView(window, 3);
                else
                    list.SendMessage(WM_COMMAND, command, 0);
        });
        EXPECT_EQ(opened, expectedOpening);
        EXPECT_EQ(Stored(), round.stored);
        EXPECT_EQ(dialog.GetViewMode(), static_cast<UINT>(round.stored));
        expectedOpening = static_cast<UINT>(round.stored);
    }
}

TEST_F(FileDialogsTest, AnEmptySectionOrKeyOpensWithTheDefaultAndRemembersNothing)
{
    Make();
    WriteIntSetting(kSection, kKey, FCIDM_SHVIEW_REPORT, kSettingsFileName, TRUE);
    const char* sections[] = {kSection, nullptr};
    const char* keys[] = {nullptr, kKey};
    for (int i = 0; i < 2; ++i) {
        CQVTSpecialListViewFileDialog dialog(TRUE);
        dialog.SetViewModeKey(FCIDM_SHVIEW_THUMBNAIL, sections[i], keys[i]);
        UINT opened = 0;
        Run(dialog, [&](CWnd& window, CWnd& list) {
            opened = ShownMode(list);
            PickView(window, 2);
        });
        EXPECT_EQ(opened, static_cast<UINT>(FCIDM_SHVIEW_THUMBNAIL)) << i;
        EXPECT_EQ(Stored(), FCIDM_SHVIEW_REPORT) << i;
    }
}

// Records the help it is asked to open.
class HelpFileDialog : public CQVTSpecialListViewFileDialog {
public:
    HelpFileDialog() : CQVTSpecialListViewFileDialog(TRUE) {}
    std::vector<std::pair<HWND, UINT>> opened;

protected:
    BOOL OpenHelp(HWND control, UINT command) override
    {
        opened.emplace_back(control, command);
        return TRUE;
    }
};

TEST_F(FileDialogsTest, F1HelpsOnlyTheListedControlsAndTheContextMenuAlways)
{
    Make();
    HelpFileDialog dialog;
    dialog.SetHelpControls({IDC_FILEDLG_TYPE});
    std::vector<std::pair<HWND, UINT>> expected;
    Run(dialog, [&](CWnd& window, CWnd&) {
        const auto f1 = [&](int id) {
            HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, id, window.GetDlgItem(id)->m_hWnd, 0, {0, 0}};
            return dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        };
        EXPECT_TRUE(f1(IDC_FILEDLG_NAME));
        EXPECT_TRUE(f1(IDC_FILEDLG_TYPE));
        const HWND name = window.GetDlgItem(IDC_FILEDLG_NAME)->m_hWnd;
        dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(name), 0);
        expected = {{window.GetDlgItem(IDC_FILEDLG_TYPE)->m_hWnd, kHelpCommandWmHelp},
                    {name, kHelpCommandContextMenu}};
    });
    EXPECT_EQ(dialog.opened, expected);
}

} // namespace
