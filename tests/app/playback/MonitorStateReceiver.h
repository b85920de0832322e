// A window that keeps the controller's monitoring state messages (wParam 3
// started or no input, 4 failed, 5 stopped), as the transport bar receives them.
#pragma once

#include "playback/OperationRequest.h"

#include "winui/afxwin.h"

#include <vector>

class MonitorStateReceiver : public CWnd {
public:
    std::vector<WPARAM> states;

    // The states posted since the last call, once the pending messages are in.
    std::vector<WPARAM> TakePosted();

protected:
    afx_msg LRESULT OnState(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
