// The floating window of a slot plug-in's editor: a 30-pixel header bar
// with the program's name and its controls, and below it the plug-in's own
// editor or the generic parameter editor.
#pragma once

#include "pluginhostui/EditorChildren.h"
#include "pluginhostui/PluginBarWindow.h"
#include "winui/afxwin.h"

#include <string>

class PluginInstance;

class CVstFXGuiWindow : public CPluginBarWindow {
public:
    static constexpr UINT kRenameId = kRenameCommand;
    static constexpr UINT kFirstProgramCommand = ::kFirstProgramCommand;
    static constexpr UINT kLastProgramCommand = ::kLastProgramCommand;
    static constexpr UINT kDisplayPollTimer = 200;
    // Plug-ins of our own process draw and react from effEditIdle.
    static constexpr UINT kEditorIdleTimer = 201;
    enum SwitchId : UINT {
        kLoadProgram = kHeaderLoadProgram,
        kSaveProgram = kHeaderSaveProgram,
        kLoadBank = kHeaderLoadBank,
        kSaveBank = kHeaderSaveBank,
        kBypass = kHeaderBypass,
        kPreviousProgram = kHeaderPreviousProgram,
        kNextProgram = kHeaderNextProgram,
        kInformation = 130,
    };

    CVstFXGuiWindow(BOOL hasEditor, PluginInstance* instance);
    ~CVstFXGuiWindow() override;
    LPCSTR GetClassName() { return "QVTVSTFXWnd"; }

    BOOL CreateEditorWindow(CWnd* parent, LPCSTR title);
    void BringEditorToTop();
    void RefreshProgramName() override;
    // The plug-in asks for an editor of this size: the window follows.
    BOOL ResizeEditor(int width, int height);

    // What the window shows and holds, for its owner and its tests.
    PluginInstance* Instance() const { return instance_; }
    CVstEitorChild* HostedChild() const { return hosted_; }
    CVstDefEitorChild* GenericChild() const { return generic_; }
    CQVTMemoEdit& RenameEdit() { return bar_.RenameEdit(); }
    CQVTBitmapSwitch2* Switch(UINT id);
    // Builds the program menu without tracking it: ids 31000 + i.
    void BuildProgramMenu(CMenu& menu) const { bar_.BuildProgramMenu(menu); }
    // The editor's size below the bar, as placed at creation.
    CSize EditorSize() const { return editorSize_; }

protected:
    void PostNcDestroy() override;
    void OnOwnSwitch(UINT id) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceFrame(int width, int height);
    CSize OpenHostedEditor();

    BOOL hasEditor_;
    PluginInstance* instance_;
    BOOL initialised_ = FALSE;
    CQVTBitmap info_;
    CQVTBitmapSwitch2 information_;
    CVstEitorChild* hosted_ = nullptr;
    CVstDefEitorChild* generic_ = nullptr;
    int32_t savedDisplayCount_ = -1;
    CSize editorSize_;
};
