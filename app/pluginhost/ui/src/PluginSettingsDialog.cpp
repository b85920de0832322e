#include "pluginhostui/PluginSettingsDialog.h"

#include "pluginhost/PluginListFiles.h"
#include "resource_pluginhost_ui.h"
#include "resource_shell_dialogs.h"
#include "playback/WaveOperationController.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/PluginHost.h"
#include "shellui/options_plugins.h"

#include "winui/WinApp.h"
#include "winui/WinGdi.h"
#include "winui/WinGdiConst.h"
#include "winui/WinMessages.h"
#include "winui/WinUserConst.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

constexpr char kRateKey[] = "VSTInfoRate2";
constexpr int kDefaultRate = 44100;
constexpr double kColumnShares[kPluginListColumns] = {0.05, 0.12, 0.10, 0.45, 0.07, 0.05, 0.12, 0.05};

std::string LoadedString(UINT id)
{
    CString text;
    text.LoadString(id);
    return text.GetString();
}

} // namespace

std::string PluginKindText(const PluginListEntry& entry)
{
    if (entry.isVst3 == 1)
        return entry.subCategories;
    if (entry.kind == 0)
        return "FX";
    if (entry.kind == 1)
        return "INST";
    return "Unknown";
}

PluginRowTexts MakePluginRowTexts(const PluginListEntry& entry, int number)
{
    PluginRowTexts texts;
    texts[0] = std::to_string(number);
    texts[1] = entry.shellName.empty() ? entry.name : entry.shellName;
    texts[2] = PluginKindText(entry);
    texts[3] = entry.path;
    texts[4] = entry.vstVersion;
    texts[5] = entry.latency == -1 ? std::string("No Info") : std::to_string(entry.latency);
    texts[6] = entry.vendor;
    texts[7] = entry.bridged32 != 0 ? "32" : "64";
    return texts;
}

int ComparePluginRows(const PluginRowTexts& a, const PluginRowTexts& b, int column)
{
    const auto at = static_cast<std::size_t>(column);
    if (column == 0 || column == 5) {
        const long x = std::atol(a[at].c_str());
        const long y = std::atol(b[at].c_str());
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const int order = strcasecmp(a[at].c_str(), b[at].c_str());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

BEGIN_MESSAGE_MAP(CQVTVSTSettingDialog, CQVTDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_BN_CLICKED(IDC_VST_PROPERTY, &CQVTVSTSettingDialog::OnProperty)
END_MESSAGE_MAP()

CQVTVSTSettingDialog::CQVTVSTSettingDialog(CWnd* parent, PluginSettingsServices services)
    : CQVTDialog(IDD_VST_SETTINGS, parent), services_(std::move(services))
{
}

BOOL CQVTVSTSettingDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    if (services_.monitoring)
        services_.monitoring(false);
    list_.SubclassDlgItem(IDC_VST_LIST, this);
    list_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    const std::string titles[kPluginListColumns] = {"",
                                                    LoadedString(IDS_VST_COLUMN_NAME),
                                                    LoadedString(IDS_VST_COLUMN_CATEGORY),
                                                    "Path",
                                                    "VER",
                                                    LoadedString(IDS_VST_COLUMN_LATENCY),
                                                    LoadedString(IDS_VST_COLUMN_VENDOR),
                                                    "32/64"};
    for (int c = 0; c < kPluginListColumns; ++c)
        list_.InsertColumn(c, titles[c].c_str(), c == 0 ? LVCFMT_CENTER : LVCFMT_LEFT, 40);
    RefreshLatencies();

    if (services_.host) {
        const auto& entries = services_.host->PluginList();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].hidden == 0)
                rows_.push_back({static_cast<int>(i), MakePluginRowTexts(entries[i], static_cast<int>(rows_.size()) + 1),
                                 entries[i].active != 0 ? TRUE : FALSE});
    }
    FillList();
    list_.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), TRUE);
    if (CWinApp* app = AfxGetApp())
        if (HICON icon = app->LoadIcon(128))
            SetIcon(icon, TRUE);
    const bool vendor = services_.host && services_.host->groupingMode == 1;
    CheckRadioButton(IDC_VST_USE_CATEGORY, IDC_VST_USE_VENDOR, vendor ? IDC_VST_USE_VENDOR : IDC_VST_USE_CATEGORY);

    CRect ok;
    if (CWnd* button = GetDlgItem(IDOK))
        button->GetWindowRect(&ok);
    ok_ = CSize(ok.Width(), ok.Height());
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
    UpdatePropertyButton();
    if (services_.monitoring)
        services_.monitoring(true);
    return TRUE;
}

// Latencies measured at another output rate are measured again at this one.
void CQVTVSTSettingDialog::RefreshLatencies()
{
    if (!services_.host || !services_.settings)
        return;
    const int rate = services_.host->SampleRate();
    if (services_.settings->ReadInt(kRateKey, kDefaultRate) == rate)
        return;
    ShowMessageBox(this, IDS_VST_UPDATE_INFO, IDS_PRODUCT_TITLE, MB_ICONWARNING | MB_OK);
    BeginWaitCursor();
    RefreshVst3PluginInfo(*services_.host, services_.environment.probe);
    RefreshVst2PluginInfo(*services_.host);
    SaveEditedPluginList(services_.listPath);
    EndWaitCursor();
    services_.settings->WriteInt(kRateKey, rate);
    listChanged_ = 1;
}

void CQVTVSTSettingDialog::FillList()
{
    list_.DeleteAllItems();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        const int at = list_.InsertItem(static_cast<int>(r), row.texts[0].c_str());
        for (int c = 1; c < kPluginListColumns; ++c)
            list_.SetItemText(at, c, row.texts[static_cast<std::size_t>(c)].c_str());
        list_.SetItemData(at, static_cast<DWORD_PTR>(row.entry));
        list_.SetCheck(at, row.checked);
    }
}

void CQVTVSTSettingDialog::ReadChecks()
{
    for (int r = 0; r < list_.GetItemCount() && r < static_cast<int>(rows_.size()); ++r)
        rows_[static_cast<std::size_t>(r)].checked = list_.GetCheck(r);
}

void CQVTVSTSettingDialog::SortByColumn(int column)
{
    if (column < 0 || column >= kPluginListColumns)
        return;
    ascending_ = column != sortColumn_ ? 1 : !ascending_;
    sortColumn_ = column;
    ReadChecks();
    std::stable_sort(rows_.begin(), rows_.end(), [this, column](const Row& a, const Row& b) {
        const int order = ComparePluginRows(a.texts, b.texts, column);
        return ascending_ ? order < 0 : order > 0;
    });
    const int n = static_cast<int>(rows_.size());
    for (int r = 0; r < n; ++r)
        rows_[static_cast<std::size_t>(r)].texts[0] = std::to_string(ascending_ ? r + 1 : n - r);
    FillList();
    UpdatePropertyButton();
}

void CQVTVSTSettingDialog::UpdatePropertyButton()
{
    if (CWnd* property = GetDlgItem(IDC_VST_PROPERTY))
        property->EnableWindow(list_.GetSafeHwnd() && list_.GetSelectedCount() > 0);
}

BOOL CQVTVSTSettingDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_VST_LIST) {
        if (header->code == LVN_COLUMNCLICK) {
            SortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
            return TRUE;
        }
        if (header->code == LVN_ITEMCHANGED)
            UpdatePropertyButton();
    }
    return CQVTDialog::OnNotify(wParam, lParam, pResult);
}

void CQVTVSTSettingDialog::OnProperty()
{
    const int row = list_.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || !services_.host)
        return;
    const auto index = static_cast<std::size_t>(list_.GetItemData(row));
    if (index >= services_.host->PluginList().size())
        return;
    const PluginListEntry entry = services_.host->PluginList()[index];
    CQVTVSTInfoDlg(this, nullptr, &entry).DoModal();
}

void CQVTVSTSettingDialog::OnOK()
{
    if (services_.host) {
        PluginHost& host = *services_.host;
        bool changed = false;
        for (int r = 0; r < list_.GetItemCount(); ++r) {
            const auto index = static_cast<std::size_t>(list_.GetItemData(r));
            if (index >= host.PluginList().size())
                continue;
            PluginListEntry entry = host.PluginList()[index];
            const int32_t checked = list_.GetCheck(r) ? 1 : 0;
            if (checked == (entry.active != 0 ? 1 : 0))
                continue;
            entry.active = checked;
            if (checked == 0)
                UpdateInList(host, entry);
            else
                ClassifyPluginEntry(host, services_.environment, entry);
            changed = true;
        }
        if (changed || listChanged_) {
            SaveEditedPluginList(services_.listPath);
            if (services_.listChanged)
                services_.listChanged();
        }
        SetMenuGrouping(host, IsDlgButtonChecked(IDC_VST_USE_VENDOR) ? 1 : 0, services_.settings);
    }
    if (services_.effectsMenuChanged)
        services_.effectsMenuChanged();
    CQVTDialog::OnOK();
}

// The list above a band three buttons high: OK and Cancel in its middle,
// Property to their right, the menu grouping at its left.
void CQVTVSTSettingDialog::Layout(int cx, int cy)
{
    if (!list_.GetSafeHwnd() || ok_.cy == 0)
        return;
    const int band = 3 * ok_.cy;
    list_.MoveWindow(0, 0, cx, std::max(cy - band, 0));
    const int y = cy - band + ok_.cy;
    const int gap = ok_.cx / 4;
    const int left = cx / 2 - ok_.cx - gap / 2;
    const auto place = [this](int id, int x, int top, int w, int h) {
        if (CWnd* control = GetDlgItem(id))
            control->MoveWindow(x, top, w, h);
    };
    place(IDOK, left, y, ok_.cx, ok_.cy);
    place(IDCANCEL, left + ok_.cx + gap, y, ok_.cx, ok_.cy);
    place(IDC_VST_PROPERTY, left + 2 * (ok_.cx + gap), y, ok_.cx + ok_.cx / 4, ok_.cy);
    const int unit = ok_.cy * 2 / 3;
    place(IDC_VST_MENU_LABEL, gap, y + (ok_.cy - unit) / 2, ok_.cx + gap, unit);
    const int radioX = 2 * gap + ok_.cx + gap;
    const int radioW = std::max(left - radioX - gap, ok_.cx);
    place(IDC_VST_USE_CATEGORY, radioX, cy - band + ok_.cy / 2, radioW, ok_.cy);
    place(IDC_VST_USE_VENDOR, radioX, cy - band + ok_.cy * 3 / 2, radioW, ok_.cy);
    const int width = cx - ::GetSystemMetrics(SM_CXVSCROLL) - 4;
    for (int c = 0; c < kPluginListColumns; ++c)
        list_.SetColumnWidth(c, static_cast<int>(width * kColumnShares[c]));
}

void CQVTVSTSettingDialog::OnSize(UINT type, int cx, int cy)
{
    CQVTDialog::OnSize(type, cx, cy);
    Layout(cx, cy);
}

void CQVTVSTSettingDialog::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CQVTDialog::OnGetMinMaxInfo(info);
    if (ok_.cy == 0)
        return;
    const int border = 2 * (::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXFRAME));
    info->ptMinTrackSize.x = 6 * ok_.cx + 2 * ::GetSystemMetrics(SM_CXVSCROLL) + border;
    const int rows = list_.GetSafeHwnd() ? list_.GetHeaderHeight() + 3 * (ok_.cy + 2) : 4 * ok_.cy;
    info->ptMinTrackSize.y = rows + 3 * ok_.cy + ::GetSystemMetrics(SM_CYCAPTION) + border;
}

INT_PTR RunPluginSettingsDialog(CWnd* parent)
{
    PluginSettingsServices services;
    services.host = GetPluginHost();
    services.environment = PluginScanEnvironment();
    services.settings = services.environment.settings;
    services.listPath = PluginListFilePath();
    services.monitoring = [](bool resume) {
        CWaveOperationController* controller = AppAudioController();
        if (!controller)
            return;
        if (resume)
            controller->ResumeMonitoring();
        else
            controller->SuspendMonitoring();
    };
    services.listChanged = [] { RefreshTransportAndMixer(); };
    services.effectsMenuChanged = [] { RebuildEffectsMenu(); };
    return CQVTVSTSettingDialog(parent, std::move(services)).DoModal();
}
