#include "pluginhost/PluginInstance.h"
#include "pluginhostui/PluginSettingsDialog.h"
#include "resource_pluginhost_ui.h"

#include <string>

CQVTVSTInfoDlg::CQVTVSTInfoDlg(CWnd* parent, PluginInstance* instance, const PluginListEntry* entry)
    : CQVTDialog(IDD_VST_INFO, parent), instance_(instance), entry_(entry)
{
}

BOOL CQVTVSTInfoDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    if (entry_)
        ShowEntry(*entry_);
    else if (instance_)
        ShowInstance(*instance_);
    return TRUE;
}

void CQVTVSTInfoDlg::ShowEntry(const PluginListEntry& entry)
{
    SetDlgItemText(IDC_VST_INFO_NAME, entry.name.c_str());
    SetDlgItemText(IDC_VST_INFO_PATH, entry.path.c_str());
    SetDlgItemText(IDC_VST_INFO_CATEGORY, PluginKindText(entry).c_str());
    SetDlgItemText(IDC_VST_INFO_MENU, entry.group.c_str());
    SetDlgItemText(IDC_VST_INFO_VERSION, entry.vstVersion.c_str());
    SetDlgItemText(IDC_VST_INFO_BIT, entry.bridged32 != 0 ? "32" : "64");
    SetDlgItemText(IDC_VST_INFO_LATENCY, entry.latency == -1 ? "No Info" : std::to_string(entry.latency).c_str());
    SetDlgItemText(IDC_VST_INFO_VENDOR, entry.vendor.c_str());
}

// Every loaded instance here is a VST 2 plug-in of this process.
void CQVTVSTInfoDlg::ShowInstance(PluginInstance& instance)
{
    const std::string name = instance.listName.empty() ? instance.moduleName() : instance.listName;
    SetDlgItemText(IDC_VST_INFO_NAME, name.c_str());
    SetDlgItemText(IDC_VST_INFO_PATH, instance.path().c_str());
    SetDlgItemText(IDC_VST_INFO_CATEGORY, instance.instrument() ? "INST" : "FX");
    SetDlgItemText(IDC_VST_INFO_VERSION, std::to_string(instance.vstVersion()).c_str());
    SetDlgItemText(IDC_VST_INFO_VENDOR, instance.vendor().c_str());
    if (PluginHost* host = instance.host()) {
        const auto& list = host->PluginList();
        const PluginListEntry* found = nullptr;
        for (const PluginListEntry& entry : list)
            if (entry.name == name && entry.path == instance.path()) {
                found = &entry;
                break;
            }
        if (!found && !list.empty() && list.back().name == name)
            found = &list.back();
        if (found)
            SetDlgItemText(IDC_VST_INFO_MENU, found->group.c_str());
    }
    SetDlgItemText(IDC_VST_INFO_BIT, "64");
    SetDlgItemText(IDC_VST_INFO_LATENCY, std::to_string(instance.Latency()).c_str());
}
