// The entry fields the position display opens over its digits: the time
// field and the sample field. Each keeps its value as text in the display's
// layout, takes the keys itself and posts its id to the display on Enter
// (apply), 33204 on Escape (cancel); losing the focus empties the text and
// posts its id, which the display then finds invalid.
#pragma once

#include "shellui/QvtBitmap.h"
#include "transport/EntryFieldKeys.h"
#include "winui/afxwin.h"

#include <string>

class CWaveInfoEntryField : public CWnd {
public:
    CWaveInfoEntryField(UINT id, const std::string& text);
    BOOL CreateField(CWnd* parent, const CRect& rect);
    UINT GetId() const { return id_; }
    // The value as the display reads it on apply.
    std::string GetText() const;
    // A key as the window would take it (virtual-key code).
    void OnKey(UINT virtualKey);
    void Draw(CDC& dc);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CRect SelectionRect() const;
    void ClickAt(CPoint point);

    UINT id_;
    TimeFieldState time_;
    SampleFieldState samples_;
    bool cleared_ = false;
    CQVTBitmap digits_, mLabel_, sLabel_;
    CWnd* parent_ = nullptr;
};
