// The envelope editor's set-up, its mapping of frames to x and of lane
// values to y (linear, or logarithmic for the volume lane while the
// vertical ruler shows decibels), and the value texts.
#include "editorviews/EnvelopeEditor.h"
#include "editorviews/MinusInfinityText.h"

#include "shellui/RulerUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void EnvelopeEditor::Reset()
{
    area_ = layoutRect_ = label_ = RECT{};
    charWidth_ = textHeight_ = 0;
    viewStart_ = length_ = -1;
    framesPerPixel_ = 1;
    valueMin_ = axisBottom_ = 0;
    valueMax_ = axisTop_ = 1;
    inverted_ = false;
    host_ = nullptr;
    frame_ = nullptr;
    lane_ = AUTOMATION_VOLUME;
    track_ = nullptr;
    seenRevision_ = -1;
    layout_.clear();
    tracking_ = moved_ = false;
    pressedIndex_ = -1;
    axisLock_ = 0;
    anchor_ = -1;
    mode_ = kIgnoreMouse;
    relayoutPending_ = false;
}

void EnvelopeEditor::Setup(CWnd* hostWindow, EnvelopeHost* frame, CAutomationTrack* track, const RECT& area,
                           const RECT& labelRect, int charWidth, int textHeight, std::int64_t viewStart,
                           std::int64_t length, double framesPerPixel, int lane)
{
    host_ = hostWindow;
    frame_ = frame;
    track_ = track;
    area_ = area;
    label_ = labelRect;
    charWidth_ = charWidth;
    textHeight_ = textHeight;
    viewStart_ = viewStart;
    SetLength(length, false);
    framesPerPixel_ = framesPerPixel > 0 ? framesPerPixel : 1;
    valueMin_ = 0;
    valueMax_ = lane == AUTOMATION_PAN ? 1.0f : 2.0f;
    axisBottom_ = lane == AUTOMATION_PAN ? 1.0f : 0.0f;
    axisTop_ = lane == AUTOMATION_PAN ? 0.0f : 2.0f;
    inverted_ = axisBottom_ > axisTop_;
    SetLane(lane);
    Relayout();
}

void EnvelopeEditor::SetRect(const RECT& area, bool relayout)
{
    area_ = area;
    if (relayout)
        Relayout();
}

void EnvelopeEditor::SetTextHeight(int h, bool relayout)
{
    textHeight_ = h;
    if (relayout)
        Relayout();
}

void EnvelopeEditor::SetViewStart(std::int64_t frame, bool relayout)
{
    viewStart_ = frame;
    if (relayout)
        Relayout();
}

void EnvelopeEditor::SetFramesPerPixel(double fpp, bool relayout)
{
    if (fpp > 0)
        framesPerPixel_ = fpp;
    if (relayout)
        Relayout();
}

void EnvelopeEditor::SetLength(std::int64_t length, bool relayout)
{
    length_ = length;
    if (track_)
        for (int lane = 0; lane < kAutomationLanes; ++lane) {
            AutomationData last;
            if (track_->GetPoint(lane, track_->GetPointCount(lane) - 1, &last))
                length_ = std::max(length_, last.position);
        }
    if (relayout)
        Relayout();
}

void EnvelopeEditor::SetLane(int lane)
{
    lane_ = lane == AUTOMATION_PAN ? AUTOMATION_PAN : AUTOMATION_VOLUME;
    seenRevision_ = track_ ? track_->GetRevision(lane_) : -1;
}

bool EnvelopeEditor::ShiftDragOrigin(int pixels)
{
    if (!tracking_)
        return false;
    press_.x += pixels;
    current_.x += pixels;
    return true;
}

void EnvelopeEditor::Relayout()
{
    layoutRect_ = area_;
    layoutRect_.top += textHeight_;
    layoutRect_.bottom -= textHeight_;
    if (length_ >= 0 && viewStart_ >= 0)
        layoutRect_.right = std::min<LONG>(layoutRect_.right, layoutRect_.left + FrameToX(length_));
    if (layoutRect_.top >= layoutRect_.bottom || layoutRect_.left >= layoutRect_.right)
        layoutRect_ = RECT{};
    BuildLayout();
    if (tracking_ && pressedIndex_ >= 0 && moved_)
        BuildDragPreview(FrameOffsetAt(current_.x), YToDelta(current_.y), GetKeyState(VK_CONTROL) < 0);
    else if (tracking_)
        band_.clear();
}

void EnvelopeEditor::Invalidate()
{
    if (host_ && host_->m_hWnd)
        host_->InvalidateRect(&area_, FALSE);
}

void EnvelopeEditor::Refresh()
{
    BuildLayout();
    Invalidate();
}

void EnvelopeEditor::CheckRevision()
{
    if (track_ && track_->GetRevision(lane_) != seenRevision_) {
        seenRevision_ = track_->GetRevision(lane_);
        Refresh();
    }
    if (relayoutPending_) {
        relayoutPending_ = false;
        Refresh();
    }
}

int EnvelopeEditor::OnMasterLevelChanged(int lane)
{
    const int count = track_ ? track_->GetPointCount(lane) : 0;
    if (lane == lane_ && count == 0)
        relayoutPending_ = true;
    return count;
}

int EnvelopeEditor::FrameToX(std::int64_t frame) const
{
    return static_cast<int>(static_cast<double>(frame - viewStart_) / framesPerPixel_);
}

std::int64_t EnvelopeEditor::XToFrame(int x) const
{
    return static_cast<std::int64_t>(x * framesPerPixel_) + viewStart_;
}

bool EnvelopeEditor::IsLinearAxis() const
{
    return !(lane_ == AUTOMATION_VOLUME && VerticalRulerUnit);
}

float EnvelopeEditor::ValueToAxis(float value) const
{
    return static_cast<float>(std::log10(9.0 * value / 2 + 1) * (axisTop_ - axisBottom_));
}

float EnvelopeEditor::AxisToValue(float axis) const
{
    return static_cast<float>((std::pow(10.0, axis / (axisTop_ - axisBottom_)) - 1) / 9 * 2);
}

double EnvelopeEditor::Scale() const
{
    return LayoutHeight() / static_cast<double>(std::fabs(axisTop_ - axisBottom_));
}

float EnvelopeEditor::Units(float value) const
{
    const float above = value - valueMin_;
    return IsLinearAxis() ? above : ValueToAxis(above);
}

int EnvelopeEditor::UnitsToY(float units) const
{
    const double offset = units * Scale();
    return static_cast<int>(inverted_ ? offset : LayoutHeight() - offset);
}

int EnvelopeEditor::ValueToY(float value) const
{
    return UnitsToY(Units(value));
}

float EnvelopeEditor::YToValue(int y) const
{
    const double scale = Scale();
    if (scale <= 0)
        return valueMin_;
    const auto units = static_cast<float>((inverted_ ? y : LayoutHeight() - y) / scale);
    return (IsLinearAxis() ? units : AxisToValue(units)) + valueMin_;
}

float EnvelopeEditor::YToDelta(int y) const
{
    if (IsLinearAxis())
        return YToValue(y) - pressed_.value;
    const auto units = static_cast<float>((inverted_ ? y : LayoutHeight() - y) / Scale());
    return units - ValueToAxis(pressed_.value);
}

std::int64_t EnvelopeEditor::FrameOffsetAt(int x) const
{
    return XToFrame(x) - pressed_.position;
}

float EnvelopeEditor::Limit(float value) const
{
    return std::clamp(value, valueMin_, valueMax_);
}

std::string EnvelopeEditor::FormatValue(float value, bool withUnit) const
{
    char text[48];
    if (lane_ == AUTOMATION_PAN) {
        const int percent = static_cast<int>(std::lround(std::fabs(value - 0.5) * 200));
        if (percent == 0)
            return "C";
        std::snprintf(text, sizeof text, value < 0.5f ? "L %d" : "R %d", percent);
        return text;
    }
    if (VerticalRulerUnit) {
        if (value <= 0) {
            const std::string s = MinusInfinityText();
            return withUnit ? s + "dB" : s;
        }
        std::snprintf(text, sizeof text, "%.2f%s", 6 * std::log2(value), withUnit ? "dB" : "");
    } else {
        std::snprintf(text, sizeof text, "%d%s", static_cast<int>(std::lround(value * 100)), withUnit ? "%" : "");
    }
    return text;
}
