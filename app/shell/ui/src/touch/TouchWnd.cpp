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

HRESULT CQVTTouchWnd::OnDoubleTap(float, float)
{
    return S_OK;
}

BOOL CQVTTouchWnd::EnableTouch(BOOL enable, ULONG flags)
{
    m_registration = 0;
    if (!enable)
        return ::UnregisterTouchWindow(m_hWnd);
    m_registration = ::RegisterTouchWindow(m_hWnd, flags);
    return m_registration;
}

void CQVTTouchWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kInertiaTimerId)
        if (CTouchPointMap* map = GetTouchPointMap())
            map->ProcessInertia();
    CWnd::OnTimer(nIDEvent);
}

BOOL CallGetTouchInputInfo(HANDLE input, UINT count, TOUCHINPUT* inputs, int size)
{
    return ::GetTouchInputInfo(static_cast<HTOUCHINPUT>(input), count, inputs, size);
}

void CallCloseTouchInputHandle(HANDLE input)
{
    ::CloseTouchInputHandle(static_cast<HTOUCHINPUT>(input));
}
