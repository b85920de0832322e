// What a second instance's hand-over does to the running program: the sink
// that the hand-over receiver calls on its own thread passes each call to the
// main frame's window and waits for it there.
#pragma once

#include "shell/HandOver.h"
#include "winui/WinTypes.h"

class MainFrameHandOverSink final : public HandOverSink {
public:
    explicit MainFrameHandOverSink(HWND frame) : frame_(frame) {}

    // Restores a minimised frame and brings it to the front.
    void BringToFront() override;
    // The frame's hand-over command, which reads the path before it returns.
    void OnHandOverCommand(WPARAM wParam) override;

private:
    HWND frame_;
};
