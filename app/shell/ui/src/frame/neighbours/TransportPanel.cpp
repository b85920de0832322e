#include "shellui/neighbours/TransportPanel.h"

#include "pluginhost/EffectsMenu.h"
#include "pluginhost/PluginHost.h"
#include "resource_frame.h"
#include "shellui/MainFrame.h"
#include "shellui/WaveEditor.h"

IMPLEMENT_DYNAMIC(CQVTDialogBar, CDialogBar)

BOOL CQVTDialogBar::CreatePanel(CFrameWnd* frame)
{
    return Create(frame, IDD_TRANSPORT_PANEL, WS_VISIBLE | CBRS_BOTTOM, TransportPanelId);
}

void CWaveEffectWnd::OnSelectEffect(UINT id)
{
    selected_ = -1;
    const int index = static_cast<int>(id) - static_cast<int>(kFirstEffectCommand);
    PluginListEntry entry;
    if (!GetPluginListEntry(index, &entry) || entry.loadFailed)
        return;
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    if (editor && !editor->ApplyPluginToSelection(index))
        return;
    selected_ = index;
}
