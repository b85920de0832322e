#include "MonitorStateReceiver.h"

#include "winui/Session.h"

BEGIN_MESSAGE_MAP(MonitorStateReceiver, CWnd)
ON_MESSAGE(kMonitorStateMessage, &MonitorStateReceiver::OnState)
END_MESSAGE_MAP()

LRESULT MonitorStateReceiver::OnState(WPARAM wParam, LPARAM)
{
    states.push_back(wParam);
    return 0;
}

std::vector<WPARAM> MonitorStateReceiver::TakePosted()
{
    winui::PumpUntil([] { return false; }, 50);
    std::vector<WPARAM> taken;
    taken.swap(states);
    return taken;
}
