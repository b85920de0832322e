#include "shellui/FrameHandOver.h"

#include "shellui/MainFrame.h"

void MainFrameHandOverSink::BringToFront()
{
    if (!::IsWindow(frame_))
        return;
    if (::IsIconic(frame_))
        ::SendMessage(frame_, WM_SYSCOMMAND, SC_RESTORE, 0);
    ::SendMessage(frame_, WM_QA_BRING_TO_FRONT, 0, 0);
}

void MainFrameHandOverSink::OnHandOverCommand(WPARAM wParam)
{
    if (::IsWindow(frame_))
        ::SendMessage(frame_, WM_COMMAND, wParam, 0);
}
