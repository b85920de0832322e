// Tool tips: a small popup window that shows the text of the tool (a
// rectangle of a window, or a child control) under the mouse.
#pragma once

#include "winui/CString.h"
#include "winui/Wnd.h"

#include <vector>

#define TOOLTIPS_CLASS "tooltips_class32"
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

class WINUI_API CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;

    using CWnd::Create;
    // A hidden popup owned by the window's top-level window.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A tool: the rectangle of the window (null for the whole window), or the
    // window itself when nIDTool is 0.
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    void Activate(BOOL bActivate);
    // Mouse messages of the tools' windows: a move over a tool shows its
    // tip below the mouse, a button press or a move off every tool hides it.
    void RelayEvent(LPMSG lpMsg);
    // Shows a text at a screen point at once, as the tip of no tool. A shown
    // tip hides when the pointer goes to another window or leaves its own,
    // on a key, on a click, and when the pointer rests for the autopop time.
    void ShowText(LPCSTR lpszText, CPoint ptScreen);
    void Pop();
    // TTDT_AUTOPOP (5 s to begin with) or TTDT_AUTOMATIC (back to it); the others are not kept.
    void SetDelayTime(DWORD dwDuration, int iTime);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    struct Tool {
        HWND hwnd;
        UINT_PTR id;
        CRect rect;
        bool whole;
        CString text;
    };
    Tool* FindTool(HWND hwnd, UINT_PTR id);
    const Tool* FindTool(HWND hwnd, UINT_PTR id) const;

    std::vector<Tool> m_tools;
    bool m_bActive = true;
    const Tool* m_pShown = nullptr;
    int m_nAutoPop = 5000;
};
