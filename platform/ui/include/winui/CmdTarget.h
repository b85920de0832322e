// CCmdTarget: an object with a message map that commands are routed to, and
// CCmdUI: the enable/check/text update of one command's menu item or control.
#pragma once

#include "winui/MessageMap.h"
#include "winui/Object.h"

class CCmdTarget;
class CMenu;
class CWnd;

// Filled instead of calling the handler: tells whether a target handles a command.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

class WINUI_API CCmdTarget : public CObject {
public:
    // Runs the handler of a command (nCode CN_COMMAND or a control's
    // notification code), of a command-UI update (CN_UPDATE_COMMAND_UI, pExtra
    // the CCmdUI) or of a WM_NOTIFY notification (MAKELONG(code, WM_NOTIFY),
    // pExtra a winui::NotifyCall). TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor of long operations (winui/Cursor.h).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    static const CRuntimeClass classCCmdTarget;
    const CRuntimeClass* GetRuntimeClass() const override;

protected:
    static const ::winui::MessageMap* GetThisMessageMap();
    virtual const ::winui::MessageMap* GetMessageMap() const;

    // The first entry of this object's maps, derived first, for the message.
    const ::winui::MessageMapEntry* FindMessageEntry(UINT message, UINT code, UINT id) const;
    friend class CWnd;
};

class WINUI_API CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;    // the popup holding the item, when it is a menu item
    CMenu* m_pSubMenu = nullptr; // the popup the item opens, when it opens one
    CWnd* m_pOther = nullptr;    // the control, when it is not a menu item
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update to the target; when no handler exists and
    // bDisableIfNoHandler is set, the item is disabled. TRUE when handled.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// Records the answer of an update handler without touching any menu or control:
// asked before a command from a menu or accelerator runs, so a disabled command
// does not run.
class WINUI_API CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR) override {}
};
