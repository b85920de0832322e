// A small popup that shows one line of text next to the pointer without
// taking the activation, for five seconds or until the pointer leaves it or
// clicks it (the click goes on to the owner). The mixer shows its value
// read-outs with it.
#pragma once

#include "winui/afxwin.h"

#include <string>

class CPopupTextWnd : public CWnd {
public:
    static constexpr UINT_PTR kHideTimer = 100;
    static constexpr UINT kShowMs = 5000;

    void SetColors(COLORREF text, COLORREF background, COLORREF frame);
    using CWnd::Create;
    // Rectangles in the owner's client coordinates; a null hit rectangle is
    // the popup's own. An empty text rectangle creates it hidden.
    BOOL Create(const RECT& textRect, CWnd* owner, LPCSTR text, CFont* font, const RECT* hitRect);
    void Show(const RECT& textRect, const RECT* hitRect, LPCSTR text, CFont* font);
    void Hide();
    BOOL IsShowing() const { return timer_ != 0; }
    void Draw(CDC& dc);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_rounded = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CRect WindowRectFor(const RECT& textRect) const;
    void TakeHitRect(const RECT* hitRect, const CRect& windowRect);
    void StartTimer();
    CFont* FontOrDefault(CFont* font) const;

    CWnd* owner_ = nullptr;
    std::string text_;
    CFont* font_ = nullptr;
    CRect hitRect_;
    COLORREF textColour_ = RGB(0, 0, 0);
    COLORREF backgroundColour_ = RGB(255, 255, 255);
    COLORREF frameColour_ = RGB(0, 0, 0);
    UINT_PTR timer_ = 0;
};
