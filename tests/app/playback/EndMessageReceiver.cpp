#include "EndMessageReceiver.h"

BEGIN_MESSAGE_MAP(EndMessageReceiver, CWnd)
ON_MESSAGE(kWaveOperationEndMessage, &EndMessageReceiver::OnEnd)
END_MESSAGE_MAP()

LRESULT EndMessageReceiver::OnEnd(WPARAM wParam, LPARAM lParam)
{
    kinds.push_back(wParam);
    serials.push_back(lParam);
    return 0;
}
