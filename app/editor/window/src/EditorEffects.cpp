// The editor's effect commands: an Effects menu item goes to the transport
// panel's effect selector, which has the editor apply the plug-in to its
// selection; the scratch-noise filter and the restoration chain window.
#include "editorwindow/WaveEditorFrame.h"

#include "editor/EffectCommands.h"
#include "effectpanels/RestorationWindow.h"
#include "effectpanels/ScratchFilterDialog.h"
#include "pluginhost/EffectsMenu.h"
#include "pluginhost/PluginHost.h"
#include "pluginhostui/EffectDialog.h"
#include "shellui/MainFrame.h"
#include "shellui/FrameWindows.h"
#include "shellui/TransportPanel.h"

#include <functional>
#include <memory>


void CQVTWaveEditFrame::OnEffectsMenu(UINT id)
{
    CQVTMDIFrame* main = GetMainFrame();
    if (main && main->GetTransportPanel())
        main->GetTransportPanel()->SelectEffect(id);
}

namespace {

// The editor as the effect dialog sees it. The dialog is modal, so the
// editor outlives it; the frame's own cursor timer follows the preview.
class FrameEffectOwner final : public EffectDialogOwner {
public:
    FrameEffectOwner(WaveEditorModel& model, CWaveOperationController* controller, std::function<void(bool)> changed)
        : model_(model), controller_(controller), changed_(std::move(changed))
    {
    }
    WaveEditorModel& EffectModel() override { return model_; }
    CWaveOperationController* EffectController() override { return controller_; }
    void EffectPreviewChanged(bool running, std::int64_t) override { changed_(running); }
    void EffectUpdatePlayCursor() override {}

private:
    WaveEditorModel& model_;
    CWaveOperationController* controller_;
    std::function<void(bool)> changed_;
};

std::unique_ptr<FrameEffectOwner> EffectOwner;

} // namespace

// The plug-in goes into the preview slot at the document's rate and the
// effect dialog opens on the selection.
BOOL CQVTWaveEditFrame::ApplyPluginToSelection(int index)
{
    PluginHost* host = GetPluginHost();
    PluginListEntry entry;
    if (!host || !GetPluginListEntry(index, &entry) || AnyEffectDialogOpen())
        return FALSE;
    if (!host->LoadPreviewPlugin(entry.path, entry.name, model_.GetSampleRate()))
        return FALSE;
    EffectOwner = std::make_unique<FrameEffectOwner>(model_, Controller(), [this](bool running) {
        if (running)
            StartCursorTimer();
        else
            RedrawWaveform();
    });
    std::int64_t start = -1, end = -1;
    int channel = SELECT_BOTH;
    model_.GetSelection(&start, &end, &channel);
    const int mode = channel == SELECT_LEFT ? kEffectLeftOnly : channel == SELECT_RIGHT ? kEffectRightOnly
                                                                                         : kEffectBothChannels;
    return OpenEffectDialog(EffectOwner.get(), start, end, mode);
}

void CQVTWaveEditFrame::ReleaseRateLimitedEffects()
{
    PluginHost* host = GetPluginHost();
    if (!host)
        return;
    const std::uint32_t rate = model_.GetSampleRate();
    CQVTMDIFrame* main = GetMainFrame();
    CQVTDialogBar* panel = main ? main->GetTransportPanel() : nullptr;
    PluginListEntry live;
    if (panel && GetPluginListEntry(panel->GetSelectedEffect(), &live) && !EffectRunsAtRate(live.name, rate)) {
        panel->SelectEffect(static_cast<UINT>(-1));
        // An effect dialog open on the preview slot goes before its plug-in does.
        if (CQVVSTFXEDitorDlg* dialog = ActiveEffectDialog())
            dialog->Close();
        host->LoadPreviewPlugin("None", "", rate);
    }
    bool released = false;
    for (int i = 0; i < kRackSlots; ++i) {
        const PluginSlot& slot = host->GetSlot(i);
        if (slot.instance && !EffectRunsAtRate(slot.instance->listName, rate)) {
            host->LoadSlotPlugin("None", "", rate, i, -1);
            released = true;
        }
    }
    // The mixer shows the rack.
    if (released && main && main->GetMixerWindow() && main->GetMixerWindow()->m_hWnd)
        main->GetMixerWindow()->Invalidate(TRUE);
    ResetRestorationSlots();
}

// The filter dialog renders the selection into a work file; after OK the
// file replaces the selection as one undo step.
void CQVTWaveEditFrame::OnRemoveScratchNoise()
{
    if (!CanRemoveScratchNoise(model_))
        return;
    CWaveOperationController* controller = Controller();
    if (!controller)
        return;
    std::int64_t start = -1, end = -1;
    model_.GetSelection(&start, &end, nullptr);
    CFilterDlg dialog(this, model_.Document(), start, end, *controller);
    if (dialog.DoModal() != IDOK)
        return;
    if (ApplyScratchNoiseResult(model_, dialog.ResultPath()))
        AttachDocumentToViews(FALSE);
}

namespace {

RestorationEditor* ActiveFrame()
{
    return dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
}

} // namespace

// The restoration chain window works on whichever editor is active.
void CQVTWaveEditFrame::OnRestoration()
{
    SetRestorationEditorSource(&ActiveFrame);
    ShowRestorationWindow(AfxGetMainWnd());
}

void CQVTWaveEditFrame::RestorationPreviewChanged(bool running)
{
    if (running)
        StartCursorTimer();
    else
        RedrawWaveform();
}
