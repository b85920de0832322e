// The value-entry popup of the sliders and knobs: a decimal edit in tenths
// with an up-down beside it, in its own window class.
#pragma once

#include "shellui/NumericEdits.h"
#include "winui/afxwin.h"

class CQVTFloatEditWnd : public CWnd {
public:
    static constexpr UINT kSpinId = 18000;
    static constexpr UINT kEditId = 18001;
    static constexpr const char* kClassName = "QVT50FloatEditWnd";

    using CWnd::Create;
    // A hidden child of the parent, wide enough for digits + 1 characters;
    // Enter reaches the notify window as UWM_EDIT_ENTER.
    BOOL Create(CWnd* parent, CWnd* notify, LPCSTR text, const RECT& rect, int digits, BOOL negative);
    // Values in tenths; the edit takes the focus with the caret at the end.
    void SetRangeAndValue(int value, int minimum, int maximum);
    // Whether a minus sign may be typed.
    void SetAllowNegative(BOOL negative);
    // Room for digits + 1 characters: the popup, its edit and spin resized in place.
    void SetDigits(int digits, BOOL negative);
    CNormalFloatEdit& GetEdit() { return edit_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The popup's size for the digits, measured in its font.
    CSize SizeFor(int digits);

    CNormalFloatEdit edit_;
    CSpinButtonCtrl spin_;
    CWnd* notify_ = nullptr;
};
