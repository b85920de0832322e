// Edits for typing numbers. They filter keystrokes, step with Up and Down,
// clamp into a range and tell the parent: WM_COMMAND with their id when the
// value changed, UWM_EDIT_ENTER and UWM_EDIT_CANCEL for Enter and Escape.
//
// The decimal family shows value / factor with a printf format but answers
// WM_GETTEXT with a stored integer text (value x factor), so owners read
// tenths or hundredths while the user sees decimals.
#pragma once

#include "winui/afxwin.h"

#include <cstdint>
#include <string>

constexpr UINT UWM_EDIT_CANCEL = 0x700;
constexpr UINT UWM_EDIT_ENTER = 0x701;

class CFormatEdit : public CEdit {
    DECLARE_DYNCREATE(CFormatEdit)
public:
    CFormatEdit();

    using CEdit::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, BOOL clientEdge, BOOL negativeAllowed);
    void SetNegativeAllowed(BOOL allowed) { m_negativeAllowed = allowed; }
    // Kept only when minimum < maximum.
    void SetRange(double minimum, double maximum);
    void SetLimitDigits(int digits);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The shown text as a number, within +- the largest double; Clamped
    // also keeps it in the range.
    double Parse() const;
    double ParseClamped() const;
    // Shown text formatted, stored text the integer, WM_COMMAND to the parent.
    void Commit();

protected:
    // How typing behaves; each derived class picks one.
    enum class Typing {
        StoreQuietly,  // store as typed, commit on any other character
        PostEachChar,  // store "%.1f", post UWM_EDIT_ENTER on every character
        StepWithKeys,  // notify on every character, Enter/Escape/Up/Down keys
    };
    CFormatEdit(const char* format, double factor, double step, Typing typing);

    void Show(double value);
    void Store(double value);
    void NotifyChanged();
    void PostEnter();
    LRESULT OnChar(WPARAM ch, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM key, LPARAM lParam);

    std::string m_stored;
    const char* m_format;
    double m_factor;
    BOOL m_negativeAllowed = FALSE;
    double m_maximum;
    double m_minimum;
    double m_step;
    Typing m_typing;
};

// Shows its text as set; typing posts UWM_EDIT_ENTER with "%.1f" stored.
class CFloatEdit : public CFormatEdit {
    DECLARE_DYNCREATE(CFloatEdit)
public:
    CFloatEdit();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Tenths with one decimal shown; stores quietly while typed.
class CFloatEdit2 : public CFormatEdit {
    DECLARE_DYNCREATE(CFloatEdit2)
public:
    CFloatEdit2();
};

// Tenths with one decimal, Up and Down step by 0.1.
class CNormalFloatEdit : public CFormatEdit {
    DECLARE_DYNCREATE(CNormalFloatEdit)
public:
    CNormalFloatEdit();
};

// Hundredths with two decimals, Up and Down step by 0.1.
class CNormalFloatEdit2 : public CFormatEdit {
    DECLARE_DYNCREATE(CNormalFloatEdit2)
public:
    CNormalFloatEdit2();
};

class CNormalNumEdit : public CEdit {
    DECLARE_DYNCREATE(CNormalNumEdit)
public:
    CNormalNumEdit() = default;

    using CEdit::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, BOOL clientEdge, BOOL negativeAllowed);
    void SetNegativeAllowed(BOOL allowed) { m_negativeAllowed = allowed; }
    // Kept only when minimum < maximum.
    void SetRange(int minimum, int maximum);
    // Clamped into the range, shown "%d".
    void SetValue(int value);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The shown text as a 64-bit number, so that steps and clamps cannot overflow.
    virtual std::int64_t ReadShown() const;
    virtual void SetShown(std::int64_t value);
    virtual std::int64_t Step() const { return m_step; }

    BOOL m_negativeAllowed = FALSE;

private:
    void Commit();

    int m_maximum = 2147483647;
    int m_minimum = 0;
    int m_step = 1;
};

// 64-bit values from 0 to the largest, step 1; created with CNormalNumEdit::Create.
class CNormalLonglongNumEdit : public CNormalNumEdit {
    DECLARE_DYNCREATE(CNormalLonglongNumEdit)
public:
    CNormalLonglongNumEdit() = default;
    void SetValue(std::int64_t value);

protected:
    std::int64_t ReadShown() const override;
    void SetShown(std::int64_t value) override { SetValue(value); }

private:
    std::int64_t m_maximum = INT64_MAX;
    std::int64_t m_minimum = 0;
};
