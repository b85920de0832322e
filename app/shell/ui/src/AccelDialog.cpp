#include "shellui/AccelDialog.h"

#include "shellui/AccelImportDialog.h"
#include "shellui/DialogBases.h"
#include "shellui/DialogColours.h"
#include "shellui/MainFrame.h"
#include "shellui/ShortcutExport.h"
#include "shellui/ShortcutFile.h"

#include "resource_shortcutdlg.h"
#include "shell/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr char kGroupIndent[] = "    ";

std::string LoadText(UINT id)
{
    return winui::LoadResourceString(id);
}

} // namespace

IMPLEMENT_DYNAMIC(CAccelDialog, CDialog)

BEGIN_MESSAGE_MAP(CAccelDialog, CDialog)
ON_LBN_SELCHANGE(IDC_ACCEL_TREE, &CAccelDialog::OnTreeSelChange)
ON_NOTIFY(kAccelListClick, IDC_ACCEL_LIST, &CAccelDialog::OnListClick)
ON_BN_CLICKED(IDC_ACCEL_ASSIGN, &CAccelDialog::OnAssign)
ON_BN_CLICKED(IDC_ACCEL_UNASSIGN, &CAccelDialog::OnUnassign)
ON_BN_CLICKED(IDC_ACCEL_INIT, &CAccelDialog::OnInit)
ON_BN_CLICKED(IDC_ACCEL_IMPORT, &CAccelDialog::OnImport)
ON_BN_CLICKED(IDC_ACCEL_EXPORT, &CAccelDialog::OnExport)
ON_BN_CLICKED(IDC_ACCEL_APPLY, &CAccelDialog::OnApply)
ON_COMMAND(kAccelListColumnsChanged, &CAccelDialog::OnColumnsChanged)
ON_WM_DESTROY()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAccelDialog::CAccelDialog(CWnd* pParent)
    : CDialog(IDD_ACCEL_SETTINGS, pParent), grey_(kDialogGrey), white_(kWhite)
{
    values_.Reset();
}

CAccelDialog::~CAccelDialog() = default;

BOOL CAccelDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    tree_.SubclassDlgItem(IDC_ACCEL_TREE, this);
    list_.SubclassDlgItem(IDC_ACCEL_LIST, this);
    list_.SetUpColumns(LoadText(IDS_ACCEL_COLUMN_COMMAND), LoadText(IDS_ACCEL_COLUMN_KEY));
    FillTree();
    tree_.SetCurSel(0);
    selectedNode_ = static_cast<int>(tree_.GetItemData(0));
    LoadShortcutValueSet(values_, nullptr);
    FillList();
    return TRUE;
}

void CAccelDialog::FillTree()
{
    // Each kind, then its groups indented under it; an item's data is its node.
    for (int kind = 0; kind < kShortcutKindCount; ++kind) {
        tree_.SetItemData(tree_.AddString(ShortcutKindName(kind)), static_cast<DWORD_PTR>(kind));
        for (int node = kShortcutKindCount; node < kShortcutNodeCount; ++node) {
            const ShortcutGroup& group = ShortcutGroupOfNode(node);
            if (group.kind != kind)
                continue;
            const std::string text = std::string(kGroupIndent) + group.name;
            tree_.SetItemData(tree_.AddString(text.c_str()), static_cast<DWORD_PTR>(node));
        }
    }
}

void CAccelDialog::FillList()
{
    list_.DeleteAllRows();
    if (selectedNode_ >= 0) {
        const ShortcutGroup& group = ShortcutGroupOfNode(selectedNode_);
        for (int i = 0; i < group.count; ++i)
            list_.SetKeyText(list_.AppendRow(group.commands[i].name), values_.values[selectedNode_][i]);
    }
    list_.SelectRow(selectedRow_);
    ShowInfo(info_);
}

void CAccelDialog::RefreshKeys()
{
    if (selectedNode_ < 0)
        return;
    const std::vector<ShortcutKeyValue>& row = values_.values[selectedNode_];
    for (int i = 0; i < list_.GetRowCount() && i < static_cast<int>(row.size()); ++i)
        list_.SetKeyText(i, row[i]);
    list_.SelectRow(selectedRow_);
}

void CAccelDialog::ShowInfo(const std::string& text)
{
    info_ = text;
    SetDlgItemText(IDC_ACCEL_INFO, info_.c_str());
}

void CAccelDialog::ResolvePendingChange()
{
    if (!edit_)
        return;
    const bool rowKnown = selectedNode_ >= 0 && selectedRow_ >= 0;
    if (rowKnown && edit_->GetValue() != values_.values[selectedNode_][selectedRow_] &&
        AfxMessageBox(IDS_ACCEL_ASK_ASSIGN, MB_OKCANCEL) == IDOK) {
        AssignKey();
    }
    DestroyKeyEdit();
}

void CAccelDialog::DestroyKeyEdit()
{
    if (!edit_)
        return;
    if (edit_->m_hWnd)
        edit_->DestroyWindow();
    edit_.reset();
}

void CAccelDialog::OpenKeyEdit(POINT point)
{
    ResolvePendingChange();
    if (selectedNode_ < 0)
        return;
    // The visible rows, the one cut by the bottom edge included.
    const int top = list_.GetTopIndex();
    const int last = std::min(top + list_.GetCountPerPage(), list_.GetRowCount() - 1);
    int hit = -1;
    RECT bounds{};
    for (int row = top; row <= last && hit < 0; ++row)
        if (list_.GetRowRect(row, bounds) && PtInRect(&bounds, point))
            hit = row;
    if (hit < 0)
        return;
    list_.SelectRow(hit);
    list_.SetFocus();
    selectedRow_ = hit;
    const ShortcutKeyValue stored = values_.values[selectedNode_][hit];
    list_.SetKeyText(hit, stored);

    const int left = list_.GetColumnWidth(0);
    const CRect cell(left, bounds.top, left + list_.GetColumnWidth(1), bounds.bottom);
    edit_ = std::make_unique<CQVTHotKeyEdit>([this](ShortcutKeyValue value) { DescribeKeyUse(value); });
    if (!edit_->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, cell, &list_, IDC_ACCEL_KEY_EDIT)) {
        edit_.reset();
        return;
    }
    edit_->SetFont(list_.GetFont());
    edit_->SetValue(stored);
    edit_->SetFocus();
}

void CAccelDialog::DescribeKeyUse(ShortcutKeyValue value)
{
    if (value == 0) {
        ShowInfo({});
        return;
    }
    for (int kind = 0; kind < kShortcutKindCount; ++kind) {
        for (int node = kShortcutKindCount; node < kShortcutNodeCount; ++node) {
            const ShortcutGroup& group = ShortcutGroupOfNode(node);
            if (group.kind != kind)
                continue;
            const std::vector<ShortcutKeyValue>& row = values_.values[node];
            const auto found = std::find(row.begin(), row.end(), value);
            if (found == row.end())
                continue;
            std::string title;
            GetShortcutNodeTitle(node, title);
            ShowInfo(LoadText(IDS_ACCEL_ASSIGNED_TO) + "\t\t" + title + ":" + group.commands[found - row.begin()].name);
            return;
        }
    }
    ShowInfo(LoadText(IDS_ACCEL_NOT_ASSIGNED));
}

void CAccelDialog::AssignKey()
{
    if (!edit_)
        return;
    const ShortcutKeyValue value = edit_->GetValue();
    // A key belongs to one command of either kind at most.
    if (value != 0)
        for (std::vector<ShortcutKeyValue>& row : values_.values)
            std::replace(row.begin(), row.end(), value, ShortcutKeyValue{0});
    if (selectedNode_ >= 0 && selectedRow_ >= 0)
        values_.values[selectedNode_][selectedRow_] = value;
    RefreshKeys();
    ShowInfo({});
    DestroyKeyEdit();
}

void CAccelDialog::ReplaceValues(const char* path)
{
    DestroyKeyEdit();
    values_.Reset();
    if (path)
        LoadShortcutValueSet(values_, path);
    else
        LoadDefaultShortcutValueSet(values_);
    RefreshKeys();
    ShowInfo({});
}

void CAccelDialog::Save()
{
    ResolvePendingChange();
    SaveShortcutValueSet(values_);
    saved_ = TRUE;
}

void CAccelDialog::OnTreeSelChange()
{
    ResolvePendingChange();
    const int item = tree_.GetCurSel();
    selectedNode_ = item < 0 ? -1 : static_cast<int>(tree_.GetItemData(item));
    selectedRow_ = -1;
    FillList();
}

void CAccelDialog::OnListClick(NMHDR* header, LRESULT* result)
{
    OpenKeyEdit(reinterpret_cast<AccelListClick*>(header)->point);
    *result = 0;
}

void CAccelDialog::OnAssign()
{
    AssignKey();
}

void CAccelDialog::OnUnassign()
{
    if (!edit_)
        return;
    edit_->SetValue(0);
    AssignKey();
}

void CAccelDialog::OnInit()
{
    if (AfxMessageBox(IDS_ACCEL_ASK_INIT, MB_OKCANCEL) != IDOK)
        return;
    ReplaceValues(nullptr);
}

void CAccelDialog::OnImport()
{
    CAccelImportDlg choose(this);
    if (choose.DoModal() != IDOK)
        return;
    std::string path;
    if (choose.m_nChoice == kImportChoiceFile) {
        const std::string filter = LoadText(IDS_ACCEL_FILE_FILTER);
        CFileDialog open(TRUE, "acc", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.c_str(), this);
        if (open.DoModal() != IDOK)
            return;
        path = open.GetPathName().GetString();
    } else {
        path = FindEarlierEditionShortcutFile(choose.m_nChoice);
        if (path.empty()) {
            ShowMessageBox(this, IDS_ACCEL_FILE_NOT_FOUND, 0, MB_OK);
            return;
        }
    }
    ReplaceValues(path.c_str());
}

void CAccelDialog::OnExport()
{
    ResolvePendingChange();
    const std::string filter = LoadText(IDS_ACCEL_FILE_FILTER);
    CFileDialog save(FALSE, "acc", kUserShortcutFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(),
                     this);
    if (save.DoModal() != IDOK)
        return;
    const std::string path = save.GetPathName().GetString();
    if (ExportShortcutValueSet(values_, path.c_str()))
        return;
    const std::string format = LoadText(IDS_FILE_WRITE_ERROR);
    std::vector<char> text(format.size() + path.size() + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), path.c_str());
    ShowMessageBox(this, text.data(), 0, MB_OK);
}

void CAccelDialog::OnApply()
{
    Save();
}

void CAccelDialog::OnOK()
{
    Save();
    CDialog::OnOK();
}

void CAccelDialog::OnColumnsChanged()
{
    if (!edit_ || !edit_->m_hWnd)
        return;
    CRect rect;
    edit_->GetWindowRect(&rect);
    list_.ScreenToClient(&rect);
    const int left = list_.GetColumnWidth(0);
    edit_->MoveWindow(left, rect.top, list_.GetColumnWidth(1), rect.Height());
}

void CAccelDialog::OnDestroy()
{
    DestroyKeyEdit();
    CDialog::OnDestroy();
}

HBRUSH CAccelDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH standard = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (UseWindowsDialogColor)
        return standard;
    const HBRUSH own = ProgramControlColour(pDC, nCtlColor, white_, grey_, true);
    return own ? own : standard;
}

BOOL RunShortcutSettingsDialog(CWnd* pParent)
{
    CAccelDialog dialog(pParent);
    dialog.DoModal();
    if (!dialog.IsSaved())
        return FALSE;
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->ReloadShortcutKeys();
    return TRUE;
}
