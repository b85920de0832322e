// The saved layout of a frame's control bars: which bars are visible, which
// float and where, and the rows of each dock bar. It is kept in the registry
// profile of the application, under "<name>-Summary" and "<name>-Bar<n>".
#pragma once

#include "winui/ControlBar.h"

#include <vector>

struct WINUI_API CControlBarInfo {
    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bDockBar = FALSE;
    CPoint m_pointPos{-1, -1}; // a floating bar's frame on the screen; a docked bar's place in its row
    UINT m_uMRUDockID = 0;
    CPoint m_ptMRUFloatPos{-1, -1};
    // A dock bar's bars, row by row; 0 ends a row.
    std::vector<UINT> m_arrBarID;
    // The frame's bar with this id, once the state is checked against a frame.
    CControlBar* m_pBar = nullptr;
};

class WINUI_API CDockState {
public:
    CDockState() = default;
    ~CDockState();
    CDockState(const CDockState&) = delete;
    CDockState& operator=(const CDockState&) = delete;

    // The profile's layout of that name; an empty state when none was saved.
    void LoadState(LPCSTR lpszProfileName);
    // Replaces the layout of that name in the profile.
    void SaveState(LPCSTR lpszProfileName) const;
    void Clear();

    // Owned by the state.
    std::vector<CControlBarInfo*> m_arrBarInfo;
};
