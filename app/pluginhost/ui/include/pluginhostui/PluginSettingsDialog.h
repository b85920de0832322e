// The plug-in list settings: every known plug-in in a list with its check box
// (unticked ones leave the Effects menu), sorted by a click on a column, the
// Effects menu's grouping, and the information of one entry. Opening brings
// the stored latencies up to date when the output rate changed since.
#pragma once

#include "pluginhost/PluginHost.h"
#include "pluginhost/PluginScan.h"
#include "shellui/DialogBases.h"
#include "winui/ListCtrl.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// What the dialog works on and whom it tells.
struct PluginSettingsServices {
    PluginHost* host = nullptr;
    ScanEnvironment environment;   // for examining re-enabled entries
    ScanSettings* settings = nullptr; // "VSTInfoRate2" and the menu grouping
    std::string listPath;          // the list file written after changes
    std::function<void(bool)> monitoring;   // false pauses input monitoring, true resumes
    std::function<void()> listChanged;      // the transport's effect list and the mixer
    std::function<void()> effectsMenuChanged;
};

constexpr int kPluginListColumns = 8;
using PluginRowTexts = std::array<std::string, kPluginListColumns>;

// The texts of an entry's row; number is its 1-based row number.
PluginRowTexts MakePluginRowTexts(const PluginListEntry& entry, int number);
// The Category text of an entry: sub-categories of VST 3 entries, else by kind.
std::string PluginKindText(const PluginListEntry& entry);
// Order of two rows by a column: numbers for the row number and the latency, else text without case.
int ComparePluginRows(const PluginRowTexts& a, const PluginRowTexts& b, int column);

class CQVTVSTSettingDialog : public CQVTDialog {
public:
    CQVTVSTSettingDialog(CWnd* parent, PluginSettingsServices services);

    CListCtrl& List() { return list_; }
    // A click on the column's title.
    void SortByColumn(int column);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnProperty();
    afx_msg BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        int entry;
        PluginRowTexts texts;
        BOOL checked;
    };
    void RefreshLatencies();
    void FillList();
    void ReadChecks();
    void Layout(int cx, int cy);
    void UpdatePropertyButton();

    PluginSettingsServices services_;
    CListCtrl list_;
    std::vector<Row> rows_;
    int sortColumn_ = -1;
    int ascending_ = 1;
    int listChanged_ = 0;
    CSize ok_;
};

class PluginInstance;

// The facts of one plug-in: a list entry's, or a loaded instance's.
class CQVTVSTInfoDlg : public CQVTDialog {
public:
    CQVTVSTInfoDlg(CWnd* parent, PluginInstance* instance, const PluginListEntry* entry);

protected:
    BOOL OnInitDialog() override;

private:
    void ShowEntry(const PluginListEntry& entry);
    void ShowInstance(PluginInstance& instance);

    PluginInstance* instance_;
    const PluginListEntry* entry_;
};

// Runs the settings dialog on the program's one plug-in host.
INT_PTR RunPluginSettingsDialog(CWnd* parent);
