#include "MonitorStateReceiver.h"

BEGIN_MESSAGE_MAP(MonitorStateReceiver, CWnd)
ON_MESSAGE(kMonitorStateMessage, &MonitorStateReceiver::OnState)
END_MESSAGE_MAP()

LRESULT MonitorStateReceiver::OnState(WPARAM wParam, LPARAM)
{
    states.push_back(wParam);
    return 0;
}
