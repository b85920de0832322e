#include "editorviews/ViewScrollBar.h"

#include "editorviews/WaveEditorView.h"

BEGIN_MESSAGE_MAP(CQVTScrollBar, CScrollBar64)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CQVTScrollBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (auto* pane = dynamic_cast<CQVTWaveEditor*>(GetParent()))
        pane->pointerInWave = FALSE;
    CScrollBar64::OnMouseMove(nFlags, point);
}

BEGIN_MESSAGE_MAP(CQVTZoomButton, CButton)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CQVTZoomButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    CButton::OnLButtonUp(nFlags, point);
    if (focusTarget)
        focusTarget->SetFocus();
}
