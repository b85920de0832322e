#include "shellui/TouchInput.h"

BEGIN_MESSAGE_MAP(CQVTTouchWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

HRESULT CQVTTouchWnd::OnManipulationStarted(float, float)
{
    return S_OK;
}

HRESULT CQVTTouchWnd::OnManipulationDelta(float, float, float, float, float, float, float, float, float, float,
                                          float, float)
{
    return S_OK;
}

HRESULT CQVTTouchWnd::OnManipulationCompleted(float, float, float, float, float, float, float, int)
{
    return S_OK;
}

HRESULT CQVTTouchWnd::OnPinchZoom(float, float, float, float, float, float)
{
    return S_OK;
}

int CQVTTouchWnd::AdjustPinchScale(float*, float*)
{
    return 0;
}

float CQVTTouchWnd::GetInertiaDeceleration()
{
    return 0.003f;
}

// The layer has no touch registration: windows get no touch records, and
// the touch point map is fed by whoever holds them.
BOOL CQVTTouchWnd::EnableTouch(BOOL, ULONG)
{
    m_registration = 0;
    return FALSE;
}

void CQVTTouchWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kInertiaTimerId)
        if (CTouchPointMap* map = GetTouchPointMap())
            map->ProcessInertia();
    CWnd::OnTimer(nIDEvent);
}

BOOL CallGetTouchInputInfo(HANDLE, UINT, TOUCHINPUT*, int)
{
    return FALSE;
}

void CallCloseTouchInputHandle(HANDLE) {}
