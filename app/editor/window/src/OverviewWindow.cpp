#include "editorwindow/OverviewWindow.h"

BOOL CQVTWaveDispWnd::DrawWaveform(CDC* dc)
{
    const BOOL drawn = CQVTWaveEditor::DrawWaveform(dc);
    if (highlightStart >= 0 && highlightEnd > highlightStart) {
        const RECT& wave = layout().wave;
        RECT strip = wave;
        strip.left = static_cast<LONG>(std::max<std::int64_t>(wave.left, FrameToX(highlightStart)));
        strip.right = static_cast<LONG>(std::min<std::int64_t>(wave.right, FrameToX(highlightEnd)));
        strip.bottom = std::min<LONG>(wave.bottom, wave.top + 4);
        if (strip.right > strip.left)
            dc->InvertRect(&strip);
    }
    return drawn;
}
