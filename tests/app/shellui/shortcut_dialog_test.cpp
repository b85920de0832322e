#include "shellui/AccelDialog.h"
#include "shellui/AccelImportDialog.h"
#include "shellui/ShortcutAccelerators.h"
#include "shellui/ShortcutFile.h"

#include "MainFrameFixture.h"
#include "ShortcutFixture.h"
#include "StepWindow.h"
#include "shellui/WaveEditor.h"
#include "TempDir.h"
#include "resource_shortcutdlg.h"

#include "win32/profile.h"
#include "winui/Session.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

constexpr UINT kRunStep = WM_APP + 0x51;
constexpr int kFileNode = 2, kEditNode = 9;
// Rows of the File group: Open is the second command, Save the third.
constexpr int kOpenRow = 1, kSaveRow = 2;
constexpr ShortcutKeyValue kCtrlO = MakeShortcutKeyValue('O', kShortcutCtrl);
constexpr ShortcutKeyValue kCtrlS = MakeShortcutKeyValue('S', kShortcutCtrl);

// The dialog run modally with steps played inside its modal loop, one per
// posted message. The next step comes by itself only after an outermost step;
// a step that opens a nested dialog calls Next first, and the nested loop
// runs the step it put in front. A dialog
// left open once the steps run out ends itself, so a failed step never
// leaves the loop waiting.
class ScriptedAccelDialog : public CAccelDialog {
public:
    using Step = std::function<void(ScriptedAccelDialog&)>;
    std::deque<Step> steps;

    // Runs the next step in whatever modal loop is running by then.
    void Next()
    {
        if (waiting_)
            return;
        waiting_ = true;
        PostMessage(kRunStep);
    }

protected:
    BOOL OnInitDialog() override
    {
        CAccelDialog::OnInitDialog();
        Next();
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRunStep)
            return CAccelDialog::WindowProc(message, wParam, lParam);
        waiting_ = false;
        if (!IsWindowVisible()) // ended
            return 0;
        if (steps.empty()) {
            ADD_FAILURE() << "the steps left the dialog open";
            EndDialog(IDABORT);
            return 0;
        }
        Step step = std::move(steps.front());
        steps.pop_front();
        ++depth_;
        step(*this);
        --depth_;
        if (depth_ == 0 && IsWindowVisible())
            Next();
        return 0;
    }

private:
    bool waiting_ = false;
    int depth_ = 0;
};

// Driving the dialog as the user does.
void SelectNode(CAccelDialog& d, int node)
{
    auto* tree = static_cast<CListBox*>(d.GetDlgItem(IDC_ACCEL_TREE));
    for (int i = 0; i < tree->GetCount(); ++i)
        if (static_cast<int>(tree->GetItemData(i)) == node)
            tree->SetCurSel(i);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ACCEL_TREE, LBN_SELCHANGE), reinterpret_cast<LPARAM>(tree->m_hWnd));
}

void ClickRow(CAccelDialog& d, int row)
{
    RECT bounds{};
    ASSERT_TRUE(d.GetCommandList().GetRowRect(row, bounds));
    d.GetCommandList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bounds.left + 5, bounds.top + 2));
}

void Click(CAccelDialog& d, int id) { d.GetDlgItem(id)->SendMessage(BM_CLICK); }

// A key pressed in the open edit, through the message loop as typing comes.
void Press(CAccelDialog& d, UINT key, UINT message = WM_KEYDOWN)
{
    ASSERT_NE(d.GetKeyEdit(), nullptr);
    d.GetKeyEdit()->PostMessage(message, key, 0);
    winui::PumpPendingMessages();
}

void TypeCtrl(CAccelDialog& d, UINT key)
{
    winui::SetSimulatedKeyState(VK_CONTROL, true);
    Press(d, key);
    winui::SetSimulatedKeyState(VK_CONTROL, false);
}

std::string EditText(CAccelDialog& d)
{
    std::string text;
    d.GetKeyEdit()->GetWindowText(text);
    return text;
}

std::string Info(CAccelDialog& d)
{
    std::string text;
    d.GetDlgItemText(IDC_ACCEL_INFO, text);
    return text;
}

std::string KeyText(CAccelDialog& d, int row) { return d.GetCommandList().GetRowText(row, 1); }

class ShortcutDialogTest : public ShortcutTest {
protected:
    void SetUp() override
    {
        ShortcutTest::SetUp();
        winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& request) {
            questions.push_back(request.text);
            return answer;
        });
    }
    void TearDown() override
    {
        winui::SetMessageBoxResponder({});
        winui::SetFileDialogResponder({});
        winui::ClearSimulatedKeyStates();
        std::error_code ignored;
        for (const char* folder : {"Quorlen80Zenith64", "Quorlen80Zenith", "Quorlen70Lumen"})
            std::filesystem::remove_all(ShortcutImportBaseFolder() + "/" + folder, ignored);
        ShortcutTest::TearDown();
    }

    // Plays the steps, each in its own turn of the modal loop.
    INT_PTR Run(std::vector<ScriptedAccelDialog::Step> steps)
    {
        dialog.steps.assign(steps.begin(), steps.end());
        return dialog.DoModal();
    }

    static void SaveUserKeys(std::initializer_list<std::tuple<int, int, ShortcutKeyValue>> keys)
    {
        ShortcutValueSet set;
        set.Reset();
        for (const auto& [node, row, value] : keys)
            set.values[node][row] = value;
        SaveShortcutValueSet(set);
    }
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    ScriptedAccelDialog dialog;
    std::vector<std::string> questions;
    int answer = IDOK;
};

TEST_F(ShortcutDialogTest, OpensOnTheKindsAndGroupsWithTheUserKeys)
{
    SaveUserKeys({{kFileNode, kOpenRow, kCtrlO}});
    std::vector<std::string> tree;
    std::vector<int> nodes;
    std::string open, key, firstColumn;
    const INT_PTR result = Run({[&](ScriptedAccelDialog& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_ACCEL_TREE));
        for (int i = 0; i < list->GetCount(); ++i) {
            std::string text;
            list->GetText(i, text);
            tree.push_back(text);
            nodes.push_back(static_cast<int>(list->GetItemData(i)));
        }
        EXPECT_EQ(d.GetSelectedNode(), 0);
        EXPECT_EQ(d.GetCommandList().GetRowCount(), 0); // a kind holds no commands
        firstColumn = d.GetCommandList().GetColumnTitle(0) + "|" + d.GetCommandList().GetColumnTitle(1);
        EXPECT_EQ(d.GetCommandList().GetColumnWidth(1), 160);
        SelectNode(d, kFileNode);
        open = d.GetCommandList().GetRowText(kOpenRow, 0);
        key = KeyText(d, kOpenRow);
        EXPECT_EQ(d.GetCommandList().GetRowCount(), 9);
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(tree.size(), 12u);
    EXPECT_EQ(tree[0], "Common Menu");
    EXPECT_EQ(tree[1], "    File");
    EXPECT_EQ(tree[8], "Wave Editor");
    EXPECT_EQ(tree[9], "    Edit");
    EXPECT_EQ(nodes, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 1, 9, 10, 11}));
    EXPECT_EQ(firstColumn, "Command|Key");
    EXPECT_EQ(open, "Open");
    EXPECT_EQ(key, "Ctrl+'O'");
}

TEST_F(ShortcutDialogTest, AssignedKeyIsInTheListTheFileAndTheMenuAfterOk)
{
    std::string shown, edit;
    const INT_PTR result = Run({[&](ScriptedAccelDialog& d) {
        SelectNode(d, kFileNode);
        ClickRow(d, kSaveRow);
        ASSERT_NE(d.GetKeyEdit(), nullptr);
        EXPECT_EQ(EditText(d), "None");
        TypeCtrl(d, 'S');
        edit = EditText(d);
        EXPECT_EQ(Info(d), "No command Assigned.");
        Click(d, IDC_ACCEL_ASSIGN);
        EXPECT_EQ(d.GetKeyEdit(), nullptr);
        shown = KeyText(d, kSaveRow);
        Click(d, IDOK);
    }});
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dialog.IsSaved());
    EXPECT_EQ(edit, "Ctrl+'S'");
    EXPECT_EQ(shown, "Ctrl+'S'");
    EXPECT_EQ(FindShortcutForCommand(32773), kCtrlS);
    EXPECT_TRUE(questions.empty());

    HMENU bar = CreateMenu(), file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 32773, "&Save");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    ApplyShortcutsToMenu(nullptr, bar);
    char text[64] = {};
    GetMenuString(file, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Save\bCtrl+S");
    DestroyMenu(bar);
}

TEST_F(ShortcutDialogTest, AKeyTakenFromAnotherKindsCommandIsNamedThenCleared)
{
    SaveUserKeys({{kFileNode, kOpenRow, kCtrlO}});
    std::string info, openKey;
    Run({[&](ScriptedAccelDialog& d) {
        SelectNode(d, kEditNode);
        ClickRow(d, 0); // Undo
        TypeCtrl(d, 'O');
        info = Info(d);
        Click(d, IDC_ACCEL_ASSIGN);
        EXPECT_EQ(Info(d), "");
        SelectNode(d, kFileNode);
        openKey = KeyText(d, kOpenRow);
        Click(d, IDOK);
    }});
    EXPECT_EQ(info, "Assigned command.\t\tCommon Menu-File:Open");
    EXPECT_EQ(openKey, "");
    EXPECT_EQ(FindShortcutForCommand(32772), 0u);
    EXPECT_EQ(FindShortcutForCommand(32801), kCtrlO);
}

TEST_F(ShortcutDialogTest, AChangedKeyLeftOpenIsAssignedOnlyWhenTheUserAgrees)
{
    const struct {
        int answer;
        ShortcutKeyValue stored;
    } cases[] = {{IDOK, kCtrlS}, {IDCANCEL, 0}};
    for (const auto& c : cases) {
        ScriptedAccelDialog d;
        questions.clear();
        answer = c.answer;
        ShortcutKeyValue stored = 1;
        d.steps = {[&](ScriptedAccelDialog& self) {
            SelectNode(self, kFileNode);
            ClickRow(self, kOpenRow);
            TypeCtrl(self, 'S');
            ClickRow(self, kSaveRow); // asks about the first row's key
            stored = self.GetValues().values[kFileNode][kOpenRow];
            EXPECT_NE(self.GetKeyEdit(), nullptr); // the new row's edit
            EXPECT_EQ(self.GetSelectedRow(), kSaveRow);
            self.EndDialog(IDCANCEL);
        }};
        d.DoModal();
        EXPECT_EQ(questions, (std::vector<std::string>{"The shortcut has been changed. Do you assign?"}));
        EXPECT_EQ(stored, c.stored) << c.answer;
    }
}

TEST_F(ShortcutDialogTest, TheEditRecordsEveryKeyItIsGiven)
{
    std::vector<std::string> texts;
    Run({[&](ScriptedAccelDialog& d) {
        SelectNode(d, kFileNode);
        ClickRow(d, kOpenRow);
        winui::SetSimulatedKeyState(VK_SHIFT, true);
        Press(d, VK_SHIFT);
        texts.push_back(EditText(d));
        winui::SetSimulatedKeyState(VK_SHIFT, false);
        Press(d, VK_SHIFT, WM_KEYUP);
        texts.push_back(EditText(d));
        Press(d, VK_F10, WM_SYSKEYDOWN);
        texts.push_back(EditText(d));
        winui::SetSimulatedKeyState(VK_MENU, true);
        Press(d, 'X', WM_SYSKEYDOWN);
        winui::SetSimulatedKeyState(VK_MENU, false);
        texts.push_back(EditText(d));
        Press(d, 'X', WM_SYSKEYUP); // a key once pressed stays
        texts.push_back(EditText(d));
        // Keys the dialog would act on are recorded instead.
        for (UINT key : {VK_TAB, VK_RETURN, VK_ESCAPE}) {
            Press(d, key);
            texts.push_back(EditText(d));
            EXPECT_EQ(CWnd::GetFocus(), d.GetKeyEdit());
        }
        Press(d, 'Q', WM_CHAR); // never inserts text
        texts.push_back(EditText(d));
        EXPECT_EQ(d.GetKeyEdit()->GetValue(), MakeShortcutKeyValue(VK_ESCAPE, 0));
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(texts, (std::vector<std::string>{"Shift+", "None", "F10", "Alt+'X'", "Alt+'X'", "Tab", "Enter", "Esc",
                                               "Esc"}));
}

TEST_F(ShortcutDialogTest, UnassignRemovesTheCommandFromTheFile)
{
    SaveUserKeys({{kFileNode, kOpenRow, kCtrlO}, {kFileNode, kSaveRow, kCtrlS}});
    Run({[&](ScriptedAccelDialog& d) {
        SelectNode(d, kFileNode);
        ClickRow(d, kOpenRow);
        Click(d, IDC_ACCEL_UNASSIGN);
        EXPECT_EQ(d.GetValues().values[kFileNode][kOpenRow], 0u);
        EXPECT_EQ(KeyText(d, kOpenRow), "");
        Click(d, IDC_ACCEL_UNASSIGN); // no edit open: nothing happens
        Click(d, IDOK);
    }});
    const std::string file = Contents(UserFile());
    EXPECT_EQ(file.find("8004="), std::string::npos) << file;
    EXPECT_NE(file.find("8005=00530002"), std::string::npos) << file;
}

TEST_F(ShortcutDialogTest, InitReadsTheDefaultsAndOnlyOkWritesThem)
{
    SaveUserKeys({{kFileNode, kSaveRow, kCtrlS}});
    WritePrivateProfileStringA("Common Menu-File-ShortCut", "8004", "004f0002-00000000", DefaultFile().c_str());
    const std::string before = Contents(UserFile());

    // Refused: nothing changes. Accepted, then Cancel: the file stays.
    Run({[&](ScriptedAccelDialog& d) {
             answer = IDCANCEL;
             Click(d, IDC_ACCEL_INIT);
             EXPECT_EQ(d.GetValues().values[kFileNode][kSaveRow], kCtrlS);
         },
         [&](ScriptedAccelDialog& d) {
             answer = IDOK;
             SelectNode(d, kFileNode);
             ClickRow(d, kSaveRow);
             Click(d, IDC_ACCEL_INIT);
             EXPECT_EQ(d.GetKeyEdit(), nullptr);
             EXPECT_EQ(d.GetValues().values[kFileNode][kSaveRow], 0u);
             EXPECT_EQ(d.GetValues().values[kFileNode][kOpenRow], kCtrlO);
             EXPECT_EQ(KeyText(d, kOpenRow), "Ctrl+'O'");
             Click(d, IDCANCEL);
         }});
    EXPECT_EQ(questions, (std::vector<std::string>(2, "Initialize shortcut settings.")));
    EXPECT_EQ(Contents(UserFile()), before);
    EXPECT_FALSE(dialog.IsSaved());

    ScriptedAccelDialog second;
    second.steps = {[&](ScriptedAccelDialog& d) {
        Click(d, IDC_ACCEL_INIT);
        Click(d, IDOK);
    }};
    second.DoModal();
    EXPECT_EQ(FindShortcutForCommand(32772), kCtrlO);
    EXPECT_EQ(FindShortcutForCommand(32773), 0u);
}

TEST_F(ShortcutDialogTest, CancelWritesNothingButAnEarlierApplyStaysSaved)
{
    SaveUserKeys({{kFileNode, kOpenRow, kCtrlO}});
    const std::string before = Contents(UserFile());
    Run({[&](ScriptedAccelDialog& d) {
        SelectNode(d, kFileNode);
        ClickRow(d, kOpenRow);
        Click(d, IDC_ACCEL_UNASSIGN);
        Click(d, IDCANCEL);
    }});
    EXPECT_FALSE(dialog.IsSaved());
    EXPECT_EQ(Contents(UserFile()), before);

    ScriptedAccelDialog applied;
    applied.steps = {[&](ScriptedAccelDialog& d) {
        SelectNode(d, kFileNode);
        ClickRow(d, kOpenRow);
        Click(d, IDC_ACCEL_UNASSIGN);
        Click(d, IDC_ACCEL_APPLY);
        EXPECT_TRUE(::IsWindow(d.m_hWnd)); // Apply keeps the dialog open
        Click(d, IDCANCEL);
    }};
    EXPECT_EQ(applied.DoModal(), IDCANCEL);
    EXPECT_TRUE(applied.IsSaved());
    EXPECT_EQ(FindShortcutForCommand(32772), 0u);
}

TEST_F(ShortcutDialogTest, ExportedFileImportsBack)
{
    TempDir folder;
    const std::string exported = folder.file("mine.acc");
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest&) {
        winui::FileDialogAnswer a;
        a.result = IDOK;
        a.names = {exported};
        return a;
    });
    ShortcutValueSet afterImport;
    Run({[&](ScriptedAccelDialog& d) {
             SelectNode(d, kFileNode);
             ClickRow(d, kOpenRow);
             TypeCtrl(d, 'O');
             Click(d, IDC_ACCEL_ASSIGN);
             SelectNode(d, kEditNode);
             ClickRow(d, 0);
             TypeCtrl(d, 'Z');
             Click(d, IDC_ACCEL_EXPORT); // asks about the open edit first
         },
         [&](ScriptedAccelDialog& d) {
             d.steps.push_front([](ScriptedAccelDialog&) {
                 CWnd* import = CWnd::GetActiveWindow();
                 import->CheckRadioButton(IDC_ACCEL_IMPORT_80ZENITH, IDC_ACCEL_IMPORT_FILE, IDC_ACCEL_IMPORT_FILE);
                 import->GetDlgItem(IDOK)->SendMessage(BM_CLICK);
             });
             d.Next();
             Click(d, IDC_ACCEL_IMPORT);
             afterImport = d.GetValues();
             Click(d, IDCANCEL);
         }});
    EXPECT_EQ(questions, (std::vector<std::string>{"The shortcut has been changed. Do you assign?"}));
    const std::string file = Contents(exported);
    EXPECT_NE(file.find("[Common Menu-File-ShortCut]"), std::string::npos) << file;
    EXPECT_NE(file.find("8004=004f0002"), std::string::npos) << file;
    EXPECT_NE(file.find("[Wave Editor-Edit-ShortCut]"), std::string::npos) << file;
    EXPECT_NE(file.find("8021=005a0002"), std::string::npos) << file;
    ShortcutValueSet expected;
    expected.Reset();
    expected.values[kFileNode][kOpenRow] = kCtrlO;
    expected.values[kEditNode][0] = MakeShortcutKeyValue('Z', kShortcutCtrl);
    EXPECT_EQ(afterImport.values, expected.values);
    EXPECT_FALSE(std::filesystem::exists(UserFile())); // Cancel: the user file was never written
}

TEST_F(ShortcutDialogTest, ImportOfAnEarlierEdition)
{
    // Only the 32-bit edition's folder holds the first source's file.
    const std::string base = ShortcutImportBaseFolder();
    std::filesystem::create_directories(base + "/Quorlen80Zenith");
    WritePrivateProfileStringA("Common Menu-File-ShortCut", "8005", "00530002",
                               (base + "/Quorlen80Zenith/qrl8Zenith.acc").c_str());
    auto chooseAndImport = [](int choice) {
        return [choice](ScriptedAccelDialog& d) {
            d.steps.push_front([choice](ScriptedAccelDialog&) {
                CWnd* import = CWnd::GetActiveWindow();
                import->CheckRadioButton(IDC_ACCEL_IMPORT_80ZENITH, IDC_ACCEL_IMPORT_FILE,
                                         IDC_ACCEL_IMPORT_80ZENITH + choice);
                import->GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            });
            d.Next();
            Click(d, IDC_ACCEL_IMPORT);
        };
    };
    SaveUserKeys({{kFileNode, kOpenRow, kCtrlO}});
    ShortcutValueSet missing, found;
    Run({chooseAndImport(2), [&](ScriptedAccelDialog& d) { missing = d.GetValues(); }, chooseAndImport(0),
         [&](ScriptedAccelDialog& d) {
             found = d.GetValues();
             Click(d, IDCANCEL);
         }});
    EXPECT_EQ(questions, (std::vector<std::string>{"Not found the shortcut file."}));
    EXPECT_EQ(missing.values[kFileNode][kOpenRow], kCtrlO); // unchanged
    EXPECT_EQ(found.values[kFileNode][kOpenRow], 0u);       // every key cleared first
    EXPECT_EQ(found.values[kFileNode][kSaveRow], kCtrlS);
}

TEST_F(ShortcutDialogTest, ResizingTheCommandColumnKeepsTheEditOverTheKeyColumn)
{
    RECT edit{};
    Run({[&](ScriptedAccelDialog& d) {
        SelectNode(d, kFileNode);
        ClickRow(d, kSaveRow);
        d.GetCommandList().SetColumnWidth(0, 120);
        d.GetKeyEdit()->GetWindowRect(&edit);
        d.GetCommandList().ScreenToClient(&edit);
        RECT row{};
        d.GetCommandList().GetRowRect(kSaveRow, row);
        EXPECT_EQ(edit.top, row.top);
        EXPECT_EQ(edit.bottom, row.bottom);
        Click(d, IDCANCEL);
    }});
    EXPECT_EQ(edit.left, 120);
    EXPECT_EQ(edit.right - edit.left, 160);
}

TEST_F(ShortcutDialogTest, TheScrollBarReachesTheLaterRowsAndTheEditMovesWithItsRow)
{
    Run({[&](ScriptedAccelDialog& d) {
        CAccelListBox& list = d.GetCommandList();
        SelectNode(d, kEditNode);
        const int perPage = list.GetCountPerPage();
        ASSERT_GT(list.GetRowCount(), perPage); // 35 commands
        ClickRow(d, 0);
        RECT before{}, after{}, client{};
        d.GetKeyEdit()->GetWindowRect(&before);
        list.GetClientRect(&client);
        // A click on the bar below its thumb goes down a page, never past
        // the last one.
        const int last = list.GetRowCount() - perPage;
        const LPARAM belowThumb = MAKELPARAM(client.right - 2, client.bottom - 2);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, belowThumb);
        const int top = std::min(perPage, last);
        EXPECT_EQ(list.GetTopIndex(), top);
        d.GetKeyEdit()->GetWindowRect(&after);
        EXPECT_EQ(after.top - before.top, -top * list.RowHeight());
        ClickRow(d, top);
        EXPECT_EQ(d.GetSelectedRow(), top);
        for (int i = 0; i < 3; ++i)
            list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, belowThumb);
        EXPECT_EQ(list.GetTopIndex(), last);
        Click(d, IDCANCEL);
    }});
    EXPECT_TRUE(questions.empty());
}

TEST_F(ShortcutDialogTest, JapaneseUiShowsTheJapaneseTablesAndTexts)
{
    UseJapanese(true);
    std::string root, caption, column;
    Run({[&](ScriptedAccelDialog& d) {
        static_cast<CListBox*>(d.GetDlgItem(IDC_ACCEL_TREE))->GetText(0, root);
        d.GetWindowText(caption);
        column = d.GetCommandList().GetColumnTitle(1);
        SelectNode(d, kFileNode);
        ClickRow(d, kOpenRow);
        EXPECT_EQ(EditText(d), "なし");
        Click(d, IDCANCEL);
    }});
    EXPECT_EQ(root, "共通メニュー");
    EXPECT_EQ(caption, "ショートカットの設定");
    EXPECT_EQ(column, "キー");
}


TEST_F(ShortcutDialogTest, TheCommandReportsASaveAlsoWhenAnApplyCameBeforeCancel)
{
    const struct {
        std::vector<int> clicks;
        BOOL saved;
    } cases[] = {{{IDOK}, TRUE}, {{IDC_ACCEL_APPLY, IDCANCEL}, TRUE}, {{IDCANCEL}, FALSE}};
    StepWindow driver;
    ASSERT_TRUE(driver.Make());
    for (const auto& c : cases) {
        driver.step = [&] {
            CWnd* shown = CWnd::GetActiveWindow();
            if (!dynamic_cast<CAccelDialog*>(shown)) {
                ADD_FAILURE() << "the dialog is not the active window";
                return;
            }
            for (int id : c.clicks)
                shown->GetDlgItem(id)->SendMessage(BM_CLICK);
        };
        driver.PostMessage(kRunStep);
        EXPECT_EQ(RunShortcutSettingsDialog(nullptr), c.saved) << c.clicks.front();
    }
    driver.DestroyWindow();
}


// With the main frame there, a save shows in the frame's menu at once.
class ShortcutFrameTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        std::remove(GetAppDataFilePath(kUserShortcutFileName).c_str());
    }
    void TearDown() override
    {
        std::remove(GetAppDataFilePath(kUserShortcutFileName).c_str());
        MainFrameTest::TearDown();
    }
};

std::string MenuItemText(HMENU bar, UINT id)
{
    for (int p = 0; p < GetMenuItemCount(bar); ++p) {
        HMENU drop = GetSubMenu(bar, p);
        for (int i = 0; drop && i < GetMenuItemCount(drop); ++i) {
            if (GetMenuItemID(drop, i) != id)
                continue;
            char text[128] = {};
            GetMenuString(drop, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            return text;
        }
    }
    return "(no item)";
}

TEST_F(ShortcutFrameTest, AKeyAssignedInTheDialogReachesTheFrameAndEveryOpenEditorAtOnce)
{
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CQVTWaveEditMan* editor = frame->OpenWaveEditor(nullptr, FALSE, 0, nullptr);
    ASSERT_NE(editor, nullptr);
    StepWindow driver;
    ASSERT_TRUE(driver.Make());
    driver.step = [&] {
        auto* shown = dynamic_cast<CAccelDialog*>(CWnd::GetActiveWindow());
        if (!shown) {
            ADD_FAILURE() << "the dialog is not the active window";
            return;
        }
        SelectNode(*shown, kFileNode);
        ClickRow(*shown, kSaveRow);
        TypeCtrl(*shown, 'S');
        Click(*shown, IDC_ACCEL_ASSIGN);
        Click(*shown, IDOK);
    };
    driver.PostMessage(kRunStep);
    frame->SendMessage(WM_COMMAND, 33095);
    driver.DestroyWindow();
    const std::string text = MenuItemText(frame->GetDefaultMenu(), 32773);
    EXPECT_EQ(text.substr(text.find('\b') == std::string::npos ? text.size() : text.find('\b')), "\bCtrl+S") << text;
    ACCEL keys[256];
    const int count = ::CopyAcceleratorTable(editor->m_hAccelTable, keys, 256);
    EXPECT_TRUE(std::any_of(keys, keys + count, [](const ACCEL& a) {
        return a.cmd == 32773 && a.key == 'S' && (a.fVirt & FCONTROL) && !(a.fVirt & (FSHIFT | FALT));
    }));
}

} // namespace
