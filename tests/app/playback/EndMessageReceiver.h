// A window that keeps the audio controller's end messages, as a frame
// window receives them: the kind (wParam) and the operation's serial (lParam).
#pragma once

#include "playback/OperationRequest.h"

#include "winui/afxwin.h"

#include <vector>

class EndMessageReceiver : public CWnd {
public:
    std::vector<WPARAM> kinds;
    std::vector<LPARAM> serials;

protected:
    afx_msg LRESULT OnEnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
