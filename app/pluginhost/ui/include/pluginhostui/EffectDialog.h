// The plug-in effect dialog of a wave editor: the preview slot's plug-in
// with its editor below a header bar, listening to the selection through
// it (preview) and applying it to the selection with undo.
#pragma once

#include "pluginhostui/EditorChildren.h"
#include "pluginhostui/EffectDialogOwner.h"
#include "pluginhostui/EffectPreview.h"
#include "pluginhostui/MemoEdit.h"
#include "shellui/BitmapButtons.h"
#include "shellui/QvtBitmap.h"
#include "winui/afxwin.h"

#include <cstdint>
#include <string>

class PluginSlot;
class CVST3PresetBrowser;

class CQVVSTFXEDitorDlg : public CWnd {
public:
    static constexpr UINT kRenameId = 201;
    static constexpr UINT kRenameCommand = 202;
    static constexpr UINT kTogglePreviewCommand = 102;
    static constexpr UINT kIdleTimer = 105;
    static constexpr UINT kCursorTimer = 100;
    enum SwitchId : UINT {
        kLoadProgram = 120,
        kSaveProgram = 121,
        kLoadBank = 122,
        kSaveBank = 123,
        kPreview = 124,
        kApply = 125,
        kBypass = 126,
        kClose = 127,
        kPreviousProgram = 128,
        kNextProgram = 129,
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
    void RefreshProgramName();
    int GetBarWidth() const;
    int GetBarHeight() const;

    bool Previewing() const { return previewing_; }
    bool EditsInstance(const PluginInstance* instance) const { return Instance() == instance; }
    const std::string& ProgramName() const { return programName_; }
    CVstEitorChild* HostedChild() const { return hosted_; }
    CVstDefEitorChild* GenericChild() const { return generic_; }
    CQVTBitmapSwitch2* Switch(UINT id);

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRenameEnd();
    afx_msg void OnProgramCommand(UINT id);
    afx_msg void OnTogglePreviewCommand();
    afx_msg LRESULT OnSwitch(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOperationEnd(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    PluginInstance* Instance() const;
    bool IsVst3() const;
    // A VST 3 plug-in without programs: its preset files stand in for them.
    bool ShowsVst3Presets() const;
    CVST3PresetBrowser* OpenBrowserAt(const CRect& clientRect);
    void HideRename();
    void CreateSwitch(CQVTBitmapSwitch2& control, UINT id, const CRect& rect, CQVTBitmap* off, CQVTBitmap* on,
                      int state);
    void PlaceFrame(int width, int height);
    void OpenEditor();
    void LeaveModal();

    EffectDialogOwner* owner_;
    PluginSlot* slot_;
    std::string pluginName_;
    EffectRange range_;
    bool previewing_ = false;
    BOOL initialised_ = FALSE;
    CWnd* disabledOwner_ = nullptr;
    CRect nameArea_{27, 7, 164, 23};
    CQVTMemoEdit rename_;
    CQVTBitmap fileLoad_, fileSave_, next_, previous_, powerOn_, powerOff_, previewOff_, previewOn_,
        previewDisabled_, apply_, close_, presetBrowse_, presetSave_, bar_;
    CQVTBitmapSwitch2 loadProgram_, saveProgram_, loadBank_, saveBank_, preview_, applySwitch_, bypass_,
        closeSwitch_, previousProgram_, nextProgram_;
    CVstEitorChild* hosted_ = nullptr;
    CVstDefEitorChild* generic_ = nullptr;
    int32_t savedDisplayCount_ = -1;
    std::string programName_;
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
