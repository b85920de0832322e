// Keyboard-aware edits: the spin edit (a number confirmed with Enter or Tab,
// stepped by ten with Up and Down), its popup with an up-down for 0 to 127,
// and the tab edit and tab combo box that move along a tab-order list or
// tell their parent.
// They report to their parent with the control id in wParam: 0x700 Escape,
// 0x701 Enter, 0x702 Tab, 0x703 Shift+Tab.
#pragma once

#include "shellui/TabOrderList.h"
#include "winui/afxwin.h"

constexpr UINT UWM_TAB_NEXT = 0x702;
constexpr UINT UWM_TAB_PREVIOUS = 0x703;

class CQVTSpinEdit : public CEdit {
public:
    using CEdit::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int minimum, int maximum,
                BOOL clientEdge, BOOL signedInput);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int ReadValue() const;
    void ShowValue(int value);

    int m_minimum = 0;
    int m_maximum = 0;
    BOOL m_signed = FALSE;
    UINT m_id = 0;
};

class CQVTSpinEditWnd : public CWnd {
public:
    static constexpr UINT kUpDownId = 18000;
    static constexpr UINT kEditId = 18001;

    CQVTSpinEditWnd();
    virtual LPCSTR GetClassName() const { return "QVT50SpinEditWnd"; }
    using CWnd::Create;
    // A hidden child of the parent; the owner shows it where a value is wanted.
    BOOL Create(CWnd* parent, const RECT& rect);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    CQVTSpinEdit& GetEdit() { return m_edit; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CQVTSpinEdit m_edit;
    CSpinButtonCtrl m_upDown;
    int m_width = 0;
    int m_height = 0;
    int m_upDownWidth = 0;
};

class CQVTTabEdit4 : public CEdit {
public:
    using CEdit::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, TabOrderList* list);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TabOrderList* m_list = nullptr;
    UINT m_id = 0;
};

// A combo box whose text field moves along the tab-order list like
// CQVTTabEdit4 (or reports Tab, Shift+Tab, Enter and Escape to the parent
// without one), closing its drop-down list first.
class CQVTTabComboBox : public CComboBox {
public:
    using CComboBox::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, TabOrderList* list);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TabOrderList* m_list = nullptr;
    UINT m_id = 0;
};
