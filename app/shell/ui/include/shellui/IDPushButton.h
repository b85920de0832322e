// Centres a property sheet's OK, Cancel and Apply buttons in its client area.
// Used as a plain object: its own window is never made.
#pragma once

#include "winui/afxwin.h"

class CQVTIDPushButton : public CButton {
public:
    CQVTIDPushButton() = default;

    void SetSheet(CWnd* sheet) { owner_ = sheet; }
    // Moves the three buttons sideways together; nothing moves unless all
    // three exist.
    void CenterSheetButtons();

private:
    CWnd* owner_ = nullptr;
};
