// The editor's effect commands: an Effects menu item goes to the transport
// panel's effect selector, which has the editor apply the plug-in to its
// selection; and the scratch-noise filter's conditions.
#include "editorwindow/WaveEditorFrame.h"

#include "editor/EffectCommands.h"
#include "pluginhost/EffectsMenu.h"
#include "pluginhost/PluginHost.h"
#include "shellui/MainFrame.h"
#include "shellui/neighbours/TransportPanel.h"


void CQVTWaveEditFrame::OnEffectsMenu(UINT id)
{
    CQVTMDIFrame* main = GetMainFrame();
    if (main && main->GetTransportPanel())
        main->GetTransportPanel()->SelectEffect(id);
}

// The effect dialog that previews and renders the selection comes with the
// plug-in editor windows; until then the plug-in waits in the preview slot.
BOOL CQVTWaveEditFrame::ApplyPluginToSelection(int index)
{
    PluginHost* host = GetPluginHost();
    PluginListEntry entry;
    if (!host || !GetPluginListEntry(index, &entry))
        return FALSE;
    return host->LoadPreviewPlugin(entry.path, entry.name, model_.GetSampleRate()) ? TRUE : FALSE;
}

// The filter dialog comes with the restoration effects; until then the
// command ends once its conditions are told.
void CQVTWaveEditFrame::OnRemoveScratchNoise()
{
    CanRemoveScratchNoise(model_);
}
