// Plays a step inside whatever modal loop runs when its message comes: post
// the step, then start what opens the dialog.
#pragma once

#include "winui/afxwin.h"

#include <functional>

class StepWindow : public CWnd {
public:
    static constexpr UINT kRunStep = WM_APP + 0x51;
    std::function<void()> step;

    BOOL Make() { return CreateEx(0, "QAStepWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr); }
    void Post() { PostMessage(kRunStep); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRunStep)
            return CWnd::WindowProc(message, wParam, lParam);
        if (step)
            step();
        return 0;
    }
};
