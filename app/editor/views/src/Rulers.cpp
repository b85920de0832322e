// The pane's rulers: the layout and backgrounds, the time ruler in time,
// sample or beat units, and the amplitude ruler with its guide lines.
#include "editor/TimeText.h"
#include "editorviews/MinusInfinityText.h"
#include "editorviews/RulerSteps.h"
#include "editorviews/WaveEditorView.h"
#include "editorviews/WaveViewFrame.h"
#include "shellui/RulerUnits.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

BYTE Lift(int part, double scale, int add)
{
    return static_cast<BYTE>(std::min(255, static_cast<int>(part * scale + add)));
}

// A label waits for the next one, so that it can be cut short before it.
struct HeldLabel {
    std::string text;
    int x = 0;
    int y = 0;
};

} // namespace

void CQVTWaveEditor::DrawRulers(CDC* dc)
{
    Relayout();
    const COLORREF back = Colour(WaveColour::GuideBack);
    CBrush brush(back);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen pen(PS_SOLID, 1, Colour(WaveColour::GuideLine));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Rectangle(-1, -1, layout_.timeRuler.right + 1, layout_.timeRuler.bottom + 1);
    const RECT& ruler = layout_.amplitudeRuler;
    dc->Rectangle(-1, -1, rulerWidth_, ruler.bottom + 1);
    if (rulerHighlight_) {
        const int r = GetRValue(back), g = GetGValue(back), b = GetBValue(back);
        if (!backGradFill_) {
            dc->FillSolidRect(ruler.left, layout_.wave.top, rulerWidth_ - 1, ruler.bottom - layout_.wave.top,
                              RGB(Lift(r, 1, 10), Lift(g, 1, 20), Lift(b, 1, 30)));
        } else {
            // Out to the light colour at the middle and back.
            const COLORREF light = RGB(Lift(r, 1.05, 10), Lift(g, 1.05, 20), Lift(b, 1.05, 30));
            const int width = rulerWidth_ - 1;
            const int w = std::max(1, (width - 1) / 2);
            for (int x = 0; x < width; ++x) {
                const double t = x < w ? static_cast<double>(x) / w : 1.0 - static_cast<double>(x - w) / std::max(1, width - w);
                const auto mix = [t](int from, int to) { return static_cast<BYTE>(from + (to - from) * t); };
                dc->FillSolidRect(ruler.left + x, layout_.wave.top, 1, ruler.bottom - layout_.wave.top,
                                  RGB(mix(r, GetRValue(light)), mix(g, GetGValue(light)), mix(b, GetBValue(light))));
            }
        }
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    const SampleRulerSpacing spacing = SampleSpacingFor(framesPerPixel_);
    DrawTimeRuler(dc, spacing.major, spacing.half, spacing.minor);
}

void CQVTWaveEditor::DrawTick(CDC* dc, std::int64_t x, int height)
{
    const std::int64_t at = x + rulerWidth_;
    if (at < layout_.timeRuler.left || at >= layout_.timeRuler.right)
        return;
    dc->FillSolidRect(static_cast<int>(at), layout_.timeRuler.bottom - height, 1, height,
                      Colour(WaveColour::GuideLine));
}

void CQVTWaveEditor::DrawTimeRuler(CDC* dc, int major, int half, int minor)
{
    CFont* oldFont = dc->SelectObject(ViewUiFont());
    dc->SetTextColor(Colour(WaveColour::GuideText));
    dc->SetBkColor(Colour(WaveColour::GuideBack));
    dc->SetBkMode(OPAQUE);
    TimeRulerSteps steps;
    if (HorizontalRulerUnit.beats)
        DrawBeatModeRuler(dc);
    else if (!HorizontalRulerUnit.samples && GetTimeRulerSteps(framesPerPixel_, sampleRate_, &steps))
        DrawTimeModeRuler(dc, steps.major, steps.half, steps.minor, steps.units);
    else
        DrawSampleModeRuler(dc, major, half, minor);
    dc->SelectObject(oldFont);
}

namespace {

void DrawClippedLabel(CDC* dc, const HeldLabel& label, int right, const RECT& ruler, COLORREF back)
{
    RECT r{label.x, label.y, std::min<LONG>(right, ruler.right), ruler.bottom};
    if (r.right <= r.left)
        return;
    // The ticks' fills leave their colour as the background.
    dc->SetBkColor(back);
    dc->DrawText(label.text, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

} // namespace

bool CQVTWaveEditor::RulerZoom(std::int64_t* start, std::int64_t* end, double* z) const
{
    return SelectionZoomActive(start, end, z) && *start != *end && *start < GetDisplayLength() &&
           *end >= firstVisibleFrame_;
}

void CQVTWaveEditor::DrawTimeModeRuler(CDC* dc, int major, int half, int minor, int units)
{
    const RECT& ruler = layout_.timeRuler;
    const std::int64_t waveLeft = layout_.wave.left;
    const std::int64_t endFrame = XToFrame(layout_.wave.right);
    // Stretches of frames [from, to) counted in their own steps: inside the
    // selection zoom the steps follow its scale.
    struct Stretch {
        std::int64_t from, to;
        TimeRulerSteps steps;
    };
    const TimeRulerSteps outer{major, half, minor, units};
    std::vector<Stretch> stretches;
    std::int64_t zs = -1, ze = -1;
    double z = 1;
    TimeRulerSteps inner;
    if (RulerZoom(&zs, &ze, &z) && GetTimeRulerSteps(z, sampleRate_, &inner)) {
        if (firstVisibleFrame_ < zs)
            stretches.push_back({firstVisibleFrame_, zs, outer});
        stretches.push_back({std::max(zs, firstVisibleFrame_), ze + 1, inner});
        stretches.push_back({std::max(ze, firstVisibleFrame_), endFrame, outer});
    } else {
        stretches.push_back({firstVisibleFrame_, endFrame, outer});
    }
    std::optional<HeldLabel> held;
    bool first = true;
    for (const Stretch& stretch : stretches) {
        const TimeRulerSteps& st = stretch.steps;
        const double u = st.units;
        // The view's first tick lies at or before its start; a later stretch starts at its border.
        const double at = u * static_cast<double>(stretch.from) / sampleRate_ / st.minor;
        std::int64_t g = st.minor * static_cast<std::int64_t>(first ? std::floor(at) : std::ceil(at));
        for (;; g += st.minor) {
            const double seconds = g / u;
            const auto frame = static_cast<std::int64_t>(sampleRate_ * seconds);
            if (frame >= endFrame || frame >= stretch.to)
                break;
            if (frame < 0 || (!first && frame < stretch.from))
                continue;
            const std::int64_t x = FrameToX(frame) - waveLeft;
            const int height =
                g % st.major == 0 ? 2 * charHeight_ : g % st.half == 0 ? charHeight_ : charHeight_ / 2;
            DrawTick(dc, x, height);
            if (g % st.major != 0)
                continue;
            HeldLabel label;
            FormatRulerTime(seconds, label.text);
            label.x = static_cast<int>(x + rulerWidth_ + 2);
            label.y = ruler.bottom - 2 * charHeight_;
            if (held)
                DrawClippedLabel(dc, *held, label.x - 3, ruler, Colour(WaveColour::GuideBack));
            held = label;
        }
        first = false;
    }
    if (held)
        DrawClippedLabel(dc, *held, ruler.right, ruler, Colour(WaveColour::GuideBack));
}

void CQVTWaveEditor::DrawSampleModeRuler(CDC* dc, int major, int half, int minor)
{
    const RECT& ruler = layout_.timeRuler;
    const std::int64_t waveLeft = layout_.wave.left;
    const std::int64_t last = FrameToScrollPos(XToFrame(layout_.wave.right));
    const SampleRulerSpacing outer{major, half, minor};
    std::int64_t zs = -1, ze = -1;
    double z = 1;
    const bool zoomed = RulerZoom(&zs, &ze, &z);
    const std::int64_t zoneStart = zoomed ? FrameToScrollPos(zs) : -1;
    const std::int64_t zoneEnd = zoomed ? FrameToScrollPos(ze) : -1;
    const SampleRulerSpacing inner = SampleSpacingFor(z);
    const auto spacingAt = [&](std::int64_t p) { return zoomed && p >= zoneStart && p <= zoneEnd ? inner : outer; };
    const auto nextMultiple = [](std::int64_t p, int step) { return (p + step - 1) / step * step; };
    std::int64_t p = FrameToScrollPos(firstVisibleFrame_);
    p = nextMultiple(p, spacingAt(p).minor);
    bool enteredZone = !zoomed || p > zoneStart, leftZone = !zoomed || p > zoneEnd;
    while (p <= last) {
        // Both borders of the zoom range get a tick.
        if (!enteredZone && p >= zoneStart) {
            p = zoneStart;
            enteredZone = true;
        } else if (!leftZone && p > zoneEnd) {
            p = zoneEnd + 1;
            leftZone = true;
        }
        const SampleRulerSpacing sp = spacingAt(p);
        const std::int64_t frame = ScrollPosToFrame(p);
        const std::int64_t x = FrameToX(frame) - waveLeft;
        if (x >= 0) {
            const int height = p % sp.major == 0 ? 2 * charHeight_ : p % sp.half == 0 ? charHeight_ : charHeight_ / 2;
            DrawTick(dc, x, height);
            if (p % sp.major == 0) {
                std::string text;
                FormatPositionText(frame, static_cast<int>(sampleRate_), HorizontalRulerUnit.samples != FALSE,
                                   DsdFactor(), text);
                const int lx = static_cast<int>(x + rulerWidth_ + 2);
                if (lx < ruler.right)
                    DrawClippedLabel(dc, HeldLabel{text, lx, ruler.bottom - 2 * charHeight_}, ruler.right, ruler,
                                     Colour(WaveColour::GuideBack));
            }
        }
        p = nextMultiple(p + 1, spacingAt(p + 1).minor);
    }
}

void CQVTWaveEditor::DrawBeatModeRuler(CDC* dc)
{
    const BeatInfo info = frame_ ? frame_->GetBeatInfo() : BeatInfo{};
    const BeatGridSpec grid = BeatGridFor(sampleRate_, info);
    if (grid.framesPerBeat <= 0)
        return;
    const RECT& ruler = layout_.timeRuler;
    const std::int64_t waveLeft = layout_.wave.left;
    const int n = grid.beatsPerBar;
    char barText[30];
    FormatRulerLabel(barText, "0000:%d", n);
    const int labelA = dc->GetTextExtent("0000", 4).cx + 2;
    const int labelB = dc->GetTextExtent(barText).cx + 2;
    const double barLength = n * grid.framesPerBeat;
    // Inside the selection zoom the beats are shown by its scale.
    std::int64_t zs = -1, ze = -1;
    double z = framesPerPixel_;
    const bool zoomed = RulerZoom(&zs, &ze, &z);
    const std::int64_t endFrame = XToFrame(layout_.wave.right);
    auto i = static_cast<std::int64_t>(std::floor((firstVisibleFrame_ - info.origin) / grid.framesPerBeat));
    int lastLabelRight = INT32_MIN;
    for (;; ++i) {
        const auto frame = static_cast<std::int64_t>(std::llround(info.origin + i * grid.framesPerBeat));
        if (frame > endFrame)
            break;
        if (frame < 0)
            continue;
        const double scale = zoomed && frame >= zs && frame <= ze ? z : framesPerPixel_;
        const bool beatsHidden = labelA * scale > barLength;
        const bool beatLabels = grid.framesPerBeat > labelB * scale;
        std::int64_t bar = 0;
        int beat = 0;
        BeatName(i, n, &bar, &beat);
        const std::int64_t x = FrameToX(frame) - waveLeft;
        const int lx = static_cast<int>(x + rulerWidth_ + 2);
        char text[30];
        if (beat == 1) {
            if (beatLabels)
                FormatRulerLabel(text, "%lld:1", static_cast<long long>(bar));
            else
                FormatRulerLabel(text, "%lld", static_cast<long long>(bar));
            const int width = dc->GetTextExtent(text).cx;
            // A bar whose label would run into the one before goes, tick and all.
            if (lx < lastLabelRight + 2)
                continue;
            DrawTick(dc, x, 2 * charHeight_);
            DrawClippedLabel(dc, HeldLabel{text, lx, ruler.bottom - 2 * charHeight_}, ruler.right, ruler, Colour(WaveColour::GuideBack));
            lastLabelRight = lx + width;
        } else if (!beatsHidden) {
            DrawTick(dc, x, charHeight_);
            if (beatLabels) {
                FormatRulerLabel(text, "%lld:%d", static_cast<long long>(bar), beat);
                DrawClippedLabel(dc, HeldLabel{text, lx, ruler.bottom - charHeight_ - 1}, ruler.right, ruler, Colour(WaveColour::GuideBack));
            }
        }
    }
}

void CQVTWaveEditor::DrawAmplitudeLabel(CDC* dc, int y, double percent, bool integerForm, bool withText)
{
    const int right = layout_.amplitudeRuler.right;
    dc->FillSolidRect(right - charWidth_, y, charWidth_, 1, Colour(WaveColour::GuideLine));
    if (!withText)
        return;
    CFont* oldFont = dc->SelectObject(ViewUiFont());
    dc->SetTextColor(Colour(WaveColour::GuideText));
    const std::string text =
        AmplitudeLabelText(percent, integerForm, VerticalRulerUnit != FALSE, MinusInfinityText());
    const int width = dc->GetTextExtent(text).cx;
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(right - charWidth_ - width - 1, y - charHeight_ / 2, text);
    dc->SelectObject(oldFont);
}

void CQVTWaveEditor::DrawVerticalRuler(CDC* dc)
{
    std::fill(std::begin(labelY_), std::end(labelY_), -1);
    // Whole percents up to level 5; the edit window's levels 6 and 7 label tenths.
    const double step = VerticalLabelStep(vertical_.level);
    if (step < 0.2 - 1e-9)
        return;
    const bool integerForm = step >= 1;
    const RECT& wave = layout_.wave;
    const int h = (wave.bottom - wave.top) / 2 * 2;
    const int p = h * vertical_.factor / (channels_ == 2 ? 4 : 2) - laneMargin_;
    const auto store = [this](int lane, double g, int y) {
        const double level = std::fabs(g);
        const int slot = std::fabs(level - 100) < 1e-9 ? 0 : std::fabs(level - 50) < 1e-9 ? 1 : -1;
        if (slot >= 0)
            labelY_[lane * 4 + slot + (g < 0 ? 2 : 0)] = y;
    };
    AmplitudeLanes lanes{};
    lanes.centre[0] = layout_.laneCentreY[0];
    lanes.centre[1] = layout_.laneCentreY[1];
    lanes.top = wave.top;
    lanes.split = layout_.laneSplitY;
    lanes.bottom = wave.bottom;
    lanes.channels = channels_;
    lanes.fullScale = p;
    for (const AmplitudeMark& mark : AmplitudeMarks(lanes, step, charHeight_)) {
        DrawAmplitudeLabel(dc, mark.y, mark.percent, integerForm, mark.labelled);
        store(mark.lane, mark.percent, mark.y);
    }
    const RECT& ruler = layout_.amplitudeRuler;
    dc->SetBkMode(TRANSPARENT);
    if (channels_ == 2) {
        CFont* oldFont = dc->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
        const int centres[2] = {(wave.top + layout_.laneSplitY) / 2, (layout_.laneSplitY + wave.bottom) / 2};
        const char* letters[2] = {"L", "R"};
        const BOOL dimmed[2] = {leftLaneDimmed, rightLaneDimmed};
        for (int lane = 0; lane < 2; ++lane) {
            const int y = centres[lane] - charHeight_ / 2;
            if (!dimmed[lane]) {
                dc->FillSolidRect(ruler.left + charWidth_ / 2, centres[lane] - 8, 16, 16,
                                  Colour(lane == 0 ? WaveColour::LeftWave : WaveColour::RightWave));
                dc->SetBkMode(TRANSPARENT);
                dc->SetTextColor(RGB(255, 255, 255));
            } else {
                dc->SetTextColor(Colour(WaveColour::GuideText));
            }
            dc->TextOut(ruler.left + charWidth_, y, letters[lane], 1);
        }
        dc->SelectObject(oldFont);
    }
    CFont* oldFont = dc->SelectObject(ViewUiFont());
    dc->SetTextColor(Colour(WaveColour::GuideText));
    if (VerticalRulerUnit)
        dc->TextOut(ruler.right - 5 * charWidth_, wave.top - charHeight_, "(dB)", 4);
    else
        dc->TextOut(ruler.right - 4 * charWidth_, wave.top - charHeight_, "(%)", 3);
    dc->SelectObject(oldFont);
}

void CQVTWaveEditor::DrawGuideLines(CDC* dc)
{
    const RECT& wave = layout_.wave;
    const std::int64_t xEnd =
        std::min<std::int64_t>(wave.right, std::max<std::int64_t>(wave.left, FrameToX(GetDisplayLength())));
    CPen pen(PS_DOT, 1, Colour(WaveColour::WaveValue));
    CPen* old = dc->SelectObject(&pen);
    dc->SetBkColor(Colour(WaveColour::WaveBack));
    dc->SetBkMode(OPAQUE);
    const int lanes = channels_ == 2 ? 8 : 4;
    for (int i = 0; i < lanes; ++i) {
        if (labelY_[i] == -1)
            continue;
        dc->MoveTo(layout_.amplitudeRuler.right, labelY_[i]);
        dc->LineTo(static_cast<int>(xEnd), labelY_[i]);
    }
    dc->SelectObject(old);
}
