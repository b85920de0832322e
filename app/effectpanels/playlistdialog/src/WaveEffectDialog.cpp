#include "effectpanels/WaveEffectDialog.h"

#include "resource_effectpanels.h"
#include "shellui/AppObject.h"

BEGIN_MESSAGE_MAP(CQVTWaveEffectDialog, CQVTDialog)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CQVTWaveEffectDialog::CQVTWaveEffectDialog(int effectIndex, int programIndex)
    : CQVTDialog(IDD_PLAYLIST_EFFECT), effectIndex_(effectIndex), programIndex_(programIndex)
{
}

CQVTWaveEffectDialog::~CQVTWaveEffectDialog() = default;

CWaveOperationController* CQVTWaveEffectDialog::PanelAudioController()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetAudioController() : nullptr;
}

void CQVTWaveEffectDialog::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    CRect window;
    GetWindowRect(&window);
    dragOrigin_ = window.TopLeft();
    ClientToScreen(&point);
    dragCursor_ = point;
}

void CQVTWaveEffectDialog::OnMouseMove(UINT, CPoint point)
{
    if (!Dragging())
        return;
    ClientToScreen(&point);
    SetWindowPos(nullptr, dragOrigin_.x + point.x - dragCursor_.x, dragOrigin_.y + point.y - dragCursor_.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQVTWaveEffectDialog::OnLButtonUp(UINT, CPoint)
{
    if (!Dragging())
        return;
    dragCursor_ = CPoint(-1, -1);
    ::ReleaseCapture();
}
