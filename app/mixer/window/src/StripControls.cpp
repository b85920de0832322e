#include "mixerwindow/StripControls.h"

#include "VxWaveCore/FaderPan.h"
#include "document/Automation.h"
#include "document/AutomationPlayer.h"
#include "editor/AutomationRecording.h"
#include "editorwindow/WaveEditorFrame.h"
#include "pluginhost/PluginHost.h"
#include "resource_mixer.h"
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

std::string EmptySlotName()
{
    CString none;
    none.LoadString(IDS_MIXER_SLOT_NONE);
    return none.IsEmpty() ? std::string("None") : std::string(none.GetString());
}

std::string SlotDisplayName(int slot)
{
    PluginHost* host = GetPluginHost();
    if (!host || slot < 0 || slot >= kRackSlots)
        return EmptySlotName();
    PluginSlot& s = host->GetSlot(slot);
    if (!s.Loaded())
        return EmptySlotName();
    return s.instance->listName.empty() ? s.name : s.instance->listName;
}
