// The floating window of a slot plug-in's editor: a 30-pixel header bar
// with the program's name and its controls, and below it the plug-in's own
// editor or the generic parameter editor.
#pragma once

#include "pluginhostui/EditorChildren.h"
#include "pluginhostui/MemoEdit.h"
#include "shellui/BitmapButtons.h"
#include "shellui/QvtBitmap.h"
#include "winui/afxwin.h"

#include <string>

class PluginInstance;
class CVST3PresetBrowser;

class CVstFXGuiWindow : public CWnd {
public:
    static constexpr UINT kRenameId = 202;
    static constexpr UINT kFirstProgramCommand = 31000;
    static constexpr UINT kLastProgramCommand = 31500;
    static constexpr UINT kDisplayPollTimer = 200;
    // Plug-ins of our own process draw and react from effEditIdle.
    static constexpr UINT kEditorIdleTimer = 201;
    enum SwitchId : UINT {
        kLoadProgram = 120,
        kSaveProgram = 121,
        kLoadBank = 122,
        kSaveBank = 123,
        kBypass = 126,
        kPreviousProgram = 128,
        kNextProgram = 129,
        kInformation = 130,
    };

    CVstFXGuiWindow(BOOL hasEditor, PluginInstance* instance);
    ~CVstFXGuiWindow() override;
    LPCSTR GetClassName() { return "QVTVSTFXWnd"; }

    BOOL CreateEditorWindow(CWnd* parent, LPCSTR title);
    void BringEditorToTop();
    void RefreshProgramName();
    int GetBarWidth() const;
    int GetBarHeight() const;
    // The plug-in asks for an editor of this size: the window follows.
    BOOL ResizeEditor(int width, int height);

    // What the window shows and holds, for its owner and its tests.
    const std::string& ProgramName() const { return programName_; }
    PluginInstance* Instance() const { return instance_; }
    CVstEitorChild* HostedChild() const { return hosted_; }
    CVstDefEitorChild* GenericChild() const { return generic_; }
    CQVTMemoEdit& RenameEdit() { return rename_; }
    CQVTBitmapSwitch2* Switch(UINT id);
    // Builds the program menu without tracking it: ids 31000 + i.
    void BuildProgramMenu(CMenu& menu);
    // The editor's size below the bar, as placed at creation.
    CSize EditorSize() const { return editorSize_; }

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
    afx_msg LRESULT OnSwitch(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void HideRename();
    bool IsVst3() const;
    // A VST 3 plug-in without programs: its preset files stand in for them.
    bool ShowsVst3Presets() const;
    CVST3PresetBrowser* OpenBrowserAt(const CRect& clientRect);
    void CreateSwitch(CQVTBitmapSwitch2& control, UINT id, const CRect& rect, CQVTBitmap* off, CQVTBitmap* on,
                      int state);
    void PlaceFrame(int width, int height);
    CSize OpenHostedEditor();

    BOOL hasEditor_;
    PluginInstance* instance_;
    BOOL initialised_ = FALSE;
    CRect nameArea_{26, 7, 164, 24};
    CQVTMemoEdit rename_;
    CQVTBitmap fileLoad_, fileSave_, next_, previous_, powerOn_, powerOff_, info_, presetBrowse_, presetSave_;
    CQVTBitmapSwitch2 loadProgram_, saveProgram_, loadBank_, saveBank_, bypass_, previousProgram_, nextProgram_,
        information_;
    CVstEitorChild* hosted_ = nullptr;
    CVstDefEitorChild* generic_ = nullptr;
    CQVTBitmap bar_;
    int32_t savedDisplayCount_ = -1;
    std::string programName_;
    CSize editorSize_;
};
