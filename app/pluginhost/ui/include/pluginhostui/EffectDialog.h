// The plug-in effect dialog of a wave editor: the preview slot's plug-in
// with its editor below a header bar, listening to the selection through
// it (preview) and applying it to the selection with undo.
#pragma once

#include "pluginhostui/EditorChildren.h"
#include "pluginhostui/EffectDialogOwner.h"
#include "pluginhostui/EffectPreview.h"
#include "pluginhostui/PluginBarWindow.h"
#include "winui/afxwin.h"

#include <cstdint>
#include <string>

class PluginSlot;

class CQVVSTFXEDitorDlg : public CPluginBarWindow {
public:
    static constexpr UINT kRenameId = 201;
    static constexpr UINT kTogglePreviewCommand = 102;
    static constexpr UINT kIdleTimer = 105;
    static constexpr UINT kCursorTimer = EffectPreviewRun::kCursorTimer;
    enum SwitchId : UINT {
        kLoadProgram = kHeaderLoadProgram,
        kSaveProgram = kHeaderSaveProgram,
        kLoadBank = kHeaderLoadBank,
        kSaveBank = kHeaderSaveBank,
        kPreview = 124,
        kApply = 125,
        kBypass = kHeaderBypass,
        kClose = 127,
        kPreviousProgram = kHeaderPreviousProgram,
        kNextProgram = kHeaderNextProgram,
    };
    // 'VxPt': an effect that cannot be previewed.
    static constexpr int32_t kNoPreviewId = 0x56785074;

    CQVVSTFXEDitorDlg(EffectDialogOwner* owner, PluginSlot* slot, std::string pluginName, std::int64_t start,
                      std::int64_t end, int channelMode);
    ~CQVVSTFXEDitorDlg() override;

    // Modal towards the main frame, which it disables while it exists.
    BOOL CreateDialogWindow(CWnd* mainFrame);
    void TogglePreview();
    void StopPreview();
    virtual void ApplyToDocument();
    virtual void Close();
    void RefreshProgramName() override;
    // The plug-in asks for an editor of this size: the dialog follows.
    BOOL ResizeEditor(int width, int height);

    bool Previewing() const { return previewRun_.Running(); }
    bool EditsInstance(const PluginInstance* instance) const { return Instance() == instance; }
    CVstEitorChild* HostedChild() const { return hosted_; }
    CVstDefEitorChild* GenericChild() const { return generic_; }
    CQVTBitmapSwitch2* Switch(UINT id);

protected:
    void PostNcDestroy() override;
    void OnOwnSwitch(UINT id) override;
    bool FilesRefused() const override { return Previewing(); }
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnTogglePreviewCommand();
    afx_msg LRESULT OnOperationEnd(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    PluginInstance* Instance() const;
    void PlaceFrame(int width, int height);
    void OpenEditor();
    void LeaveModal();

    EffectDialogOwner* owner_;
    PluginSlot* slot_;
    std::string pluginName_;
    EffectRange range_;
    EffectPreviewRun previewRun_;
    BOOL initialised_ = FALSE;
    CWnd* disabledOwner_ = nullptr;
    CQVTBitmap previewOff_, previewOn_, previewDisabled_, apply_, close_;
    CQVTBitmapSwitch2 preview_, applySwitch_, closeSwitch_;
    CVstEitorChild* hosted_ = nullptr;
    CVstDefEitorChild* generic_ = nullptr;
    int32_t savedDisplayCount_ = -1;
};

// The one open effect dialog; null when none is.
CQVVSTFXEDitorDlg* ActiveEffectDialog();
// Opens the dialog for the preview slot's in-process plug-in over the main frame.
CQVVSTFXEDitorDlg* OpenPreviewEffectDialog(EffectDialogOwner* owner, std::int64_t start, std::int64_t end,
                                           int channelMode);
// The visible dialog, or the hidden one for a bridged plug-in; FALSE when none opened.
BOOL OpenEffectDialog(EffectDialogOwner* owner, std::int64_t start, std::int64_t end, int channelMode);
// Either dialog is open (only one may be).
bool AnyEffectDialogOpen();
