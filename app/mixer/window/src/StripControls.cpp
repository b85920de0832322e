#include "mixerwindow/StripControls.h"

#include "VxWaveCore/FaderPan.h"
#include "document/Automation.h"
#include "document/AutomationPlayer.h"
#include "editor/AutomationRecording.h"
#include "editorwindow/WaveEditorFrame.h"
#include "pluginhost/PluginHost.h"
#include "shellui/MainFrame.h"

void ApplyStripValue(bool input, bool pan, float value)
{
    CFaderPan* fader = input ? wpGetInputFaderPan() : wpGetFaderPan();
    if (fader) {
        if (pan)
            fader->SetPan(value);
        else
            fader->SetFader(value);
    }
    if (input)
        return;
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    if (!editor)
        return;
    RecordAutomationPoint(editor->Model(), pan ? AUTOMATION_PAN : AUTOMATION_VOLUME, value);
    if (GetAutomationPlayer().writeEnabled.load())
        editor->RepaintViews();
}

void SetAutomationSwitch(bool write, bool on)
{
    AutomationPlayer& player = GetAutomationPlayer();
    if (write)
        player.writeEnabled.store(on ? 1 : 0);
    else
        player.SetReadEnabled(on);
}

std::string SlotDisplayName(int slot)
{
    PluginHost* host = GetPluginHost();
    if (!host || slot < 0 || slot >= kRackSlots)
        return "None";
    PluginSlot& s = host->GetSlot(slot);
    if (!s.Loaded())
        return "None";
    return s.instance->listName.empty() ? s.name : s.instance->listName;
}
