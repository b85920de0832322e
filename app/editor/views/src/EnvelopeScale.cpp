// The envelope's value scale left of the overview's waveform, its dotted
// guide lines across the layout, and the tooltip over the lane.
#include "editorviews/EnvelopeEditor.h"

#include "editor/TimeText.h"
#include "editorviews/WaveEditorView.h"
#include "shellui/RulerUnits.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr COLORREF kGuideColour = RGB(170, 184, 198);

} // namespace

void EnvelopeEditor::DrawMark(CDC* dc, float value, bool withText)
{
    const int y = layoutRect_.top + ValueToY(value);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&black);
    dc->MoveTo(label_.right - charWidth_, y);
    dc->LineTo(label_.right, y);
    CPen dotted(PS_DOT, 1, kGuideColour);
    dc->SelectObject(&dotted);
    dc->MoveTo(layoutRect_.left, y);
    dc->LineTo(layoutRect_.right, y);
    dc->SelectObject(oldPen);
    if (!withText)
        return;
    RECT text{label_.left, y - textHeight_ / 2, label_.right - charWidth_ - 1, y - textHeight_ / 2 + textHeight_};
    dc->DrawText(FormatValue(value, false), &text, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
}

void EnvelopeEditor::DrawScale(CDC* dc)
{
    if (layoutRect_.right <= layoutRect_.left)
        return;
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    const int height = LayoutHeight();
    if (lane_ == AUTOMATION_VOLUME) {
        dc->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
        RECT unit{label_.left, layoutRect_.top - 2 * textHeight_, label_.right - charWidth_,
                  layoutRect_.top - textHeight_};
        dc->DrawText(VerticalRulerUnit ? "(dB)" : "(%)", &unit, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
    }
    dc->SelectObject(ViewUiFont());
    DrawMark(dc, axisTop_, height > 0);
    DrawMark(dc, axisBottom_, height >= textHeight_);
    if (IsLinearAxis()) {
        const float span = axisTop_ - axisBottom_;
        DrawMark(dc, axisBottom_ + span / 2, height >= 2 * textHeight_);
        DrawMark(dc, axisBottom_ + span * 3 / 4, height >= 4 * textHeight_);
        DrawMark(dc, axisBottom_ + span / 4, height >= 4 * textHeight_);
    } else {
        const std::pair<float, int> marks[] = {{1.0f, 2}, {0.5f, 4}, {0.25f, 3}, {0.0625f, 7}};
        for (auto [value, lines] : marks)
            DrawMark(dc, value, height >= lines * textHeight_);
    }
    dc->RestoreDC(saved);
}

std::string EnvelopeEditor::GetTipText(CPoint point, bool withPosition, bool withUnit) const
{
    const CPoint at(point.x - layoutRect_.left, point.y - layoutRect_.top);
    AutomationData p;
    int index = -1;
    const bool onHandle = !tracking_ && track_ && HitTest(at, &index, nullptr) && track_->GetPoint(lane_, index, &p);
    if (!onHandle) {
        p.position = std::max<std::int64_t>(0, XToFrame(at.x));
        p.value = Limit(YToValue(at.y));
    }
    std::string text;
    if (withPosition) {
        const int rate = frame_ ? frame_->GetSampleRate() : 0;
        if (HorizontalRulerUnit.beats && frame_) {
            int measure = 0, beat = 0, tick = 0;
            frame_->GetBeatInfo().FrameToBeatPosition(rate, p.position, &measure, &beat, &tick);
            char buffer[48];
            std::snprintf(buffer, sizeof buffer, "%d.%02d.%03d", measure, beat, tick);
            text = buffer;
        } else if (HorizontalRulerUnit.samples) {
            text = std::to_string(p.position);
        } else {
            FormatMinSecMs(p.position, rate, text);
        }
        text += " : ";
    }
    return text + FormatValue(p.value, withUnit);
}
