// The effect dialog of a bridged plug-in in the preview slot: the bridge
// shows the editor with its own preview, apply and close switches in its
// process, and asks through the host callback; this invisible window turns
// those requests into the preview and apply the visible dialog runs.
#pragma once

#include "pluginhostui/EffectDialogOwner.h"
#include "pluginhostui/EffectPreview.h"
#include "winui/afxwin.h"

#include <string>

class PluginInstance;
class PluginSlot;

class CQVVSTFXEDitorDlgHide : public CWnd {
public:
    // wParam 0; lParam 1 applies (unless previewing), any other toggles the preview.
    static constexpr UINT kSwitchMessage = 0x911;
    // Stops a running preview, tells the bridge and goes.
    static constexpr UINT kCloseMessage = 0x912;
    // Vendor-specific indexes of the bridge's editor frame.
    static constexpr int32_t kGetFrameRect = 1;
    static constexpr int32_t kSetFrameRect = 3;
    static constexpr int32_t kFrameClosing = 4;

    CQVVSTFXEDitorDlgHide(EffectDialogOwner* owner, PluginSlot* slot, std::string pluginName, const EffectRange& range);

    // Hidden, titled with the plug-in's name; the main frame is disabled
    // while it exists. Then the bridge opens its editor over the main frame.
    BOOL CreateHidden(CWnd* mainFrame);
    void TogglePreview();
    void StopPreview();
    void ApplyToDocument();
    // The host itself closes the plug-in's editor (the slot is being
    // emptied): the window goes and leaves the slot to its caller.
    void CloseForHost();

    bool Previewing() const { return previewRun_.Running(); }
    bool EditsInstance(const PluginInstance* instance) const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnSwitchMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCloseMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOperationEnd(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    PluginInstance* Instance() const;
    void PlaceBridgeFrame();
    // What the bridge's threads read follows the preview.
    void PublishPreviewing();

    EffectDialogOwner* owner_;
    PluginSlot* slot_;
    std::string pluginName_;
    EffectRange range_;
    EffectPreviewRun previewRun_;
    bool unloadOnDestroy_ = true;
    CWnd* mainFrame_ = nullptr;
};

// The open hidden dialog, null when none is; UI thread only.
CQVVSTFXEDitorDlgHide* ActiveHiddenEffectDialog();
// Opens it for the bridged plug-in in the preview slot; null when the slot
// holds no bridged plug-in or a dialog is open.
CQVVSTFXEDitorDlgHide* OpenHiddenEffectDialog(EffectDialogOwner* owner, const EffectRange& range);
// The bridge's requests, from whichever thread they come: they only post
// to the window, or read the previewing flag. Answers as the host callback.
intptr_t HiddenEffectDialogRequest(const PluginInstance* instance, int32_t opcode);
// The bridge closed its effect editor frame.
void HiddenEffectDialogEditorClosed(const PluginInstance* instance);
