#include "editorviews/OverviewTip.h"

#include "editorviews/EnvelopeEditor.h"
#include "editorviews/WaveEditorView.h"
#include "resource_mainframe.h"

#include <algorithm>

namespace {

bool TipWanted(const EnvelopeEditor* lane, const OverviewTipState& state, CPoint point)
{
    if (state.positionInfo)
        return true;
    if (!lane)
        return false;
    if (state.cursorMode == IDM_CURSOR_AUTOMATION)
        return true;
    return state.cursorMode == IDM_CURSOR_EDIT &&
           (state.envelopeDrag || lane->HitTestWindowPoint(point, nullptr, nullptr));
}

} // namespace

std::string OverviewTipText(const CQVTWaveEditor& pane, const EnvelopeEditor* lane, const OverviewTipState& state,
                            CPoint point)
{
    const RECT& wave = pane.layout().wave;
    if (state.playingOrRecording || !::PtInRect(&wave, point) || point.x > pane.FrameToX(pane.GetDisplayLength()))
        return {};
    if (!TipWanted(lane, state, point))
        return {};
    if (lane)
        return lane->GetTipText(point, state.positionInfo, true);
    return pane.TipPositionText(std::clamp<std::int64_t>(pane.XToFrame(point.x), 0, pane.GetDisplayLength()));
}
