// Trackbars on JUCE's Slider. The parent hears of the user's moves as
// WM_HSCROLL (WM_VSCROLL when vertical): TB_THUMBTRACK while dragging,
// TB_THUMBPOSITION and TB_ENDTRACK when the drag ends. A vertical trackbar
// has its minimum at the top. Ticks stand at the ends and, with
// TBS_AUTOTICKS, at every step of the tick frequency, on the side or sides
// the style names.
#include "ControlClasses.h"
#include "ControlSupport.h"
#include "../GdiObjects.h"
#include "../Messages.h"

#include "winui/Controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace winui::detail {
namespace {

// Where ticks go: the bottom (right) side unless TBS_TOP (TBS_LEFT), both with TBS_BOTH.
struct TickSides {
    bool before = false; // top, or left
    bool after = false;  // bottom, or right
};

TickSides SidesOf(DWORD style)
{
    if (style & TBS_NOTICKS)
        return {};
    if (style & TBS_BOTH)
        return {true, true};
    return (style & TBS_TOP) ? TickSides{true, false} : TickSides{false, true};
}

class SliderWidget : public KeyRouted<juce::Slider> {
public:
    using KeyRouted<juce::Slider>::KeyRouted;

    // Slider values of the ticks, and the sides they are drawn on.
    std::vector<double> ticks;
    TickSides sides;

    void paint(juce::Graphics& g) override
    {
        KeyRouted<juce::Slider>::paint(g);
        if (ticks.empty() || !(sides.before || sides.after))
            return;
        g.setColour(ToColour(GetSysColor(COLOR_BTNTEXT)));
        const bool vertical = isVertical();
        const int across = vertical ? getWidth() : getHeight();
        constexpr int kLength = 3;
        float last = -1e9f;
        for (const double value : ticks) {
            const float at = static_cast<float>(getPositionOfValue(value));
            // Ticks closer than two pixels would run into one grey band.
            if (std::abs(at - last) < 2.0f && value != ticks.back())
                continue;
            last = at;
            const int pixel = juce::roundToInt(at);
            for (const bool before : {true, false}) {
                if (!(before ? sides.before : sides.after))
                    continue;
                const int from = before ? 0 : across - kLength;
                if (vertical)
                    g.fillRect(from, pixel, kLength, 1);
                else
                    g.fillRect(pixel, from, 1, kLength);
            }
        }
    }
};

class TrackbarClass : public WindowClass {
public:
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CSliderCtrl>(); }
    bool PaintsSurface() const override { return false; }
    bool WidgetTakesKeys() const override { return true; }

    void Attach(WindowRecord& w) override
    {
        hwnd_ = w.hwnd;
        vertical_ = (w.style & TBS_VERT) != 0;
        slider_ = std::make_unique<SliderWidget>(w.hwnd);
        slider_->sides = SidesOf(w.style);
        autoTicks_ = (w.style & TBS_AUTOTICKS) != 0;
        slider_->setSliderStyle(vertical_ ? juce::Slider::LinearVertical : juce::Slider::LinearHorizontal);
        slider_->setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        slider_->setVelocityBasedMode(false);
        slider_->setScrollWheelEnabled(true);
        slider_->onDragStart = [hwnd = hwnd_] {
            if (auto* self = ClassOf<TrackbarClass>(hwnd))
                self->dragging_ = true;
        };
        slider_->onValueChange = [hwnd = hwnd_] {
            if (auto* self = ClassOf<TrackbarClass>(hwnd))
                self->UserMoved();
        };
        slider_->onDragEnd = [hwnd = hwnd_] {
            if (auto* self = ClassOf<TrackbarClass>(hwnd))
                self->DragEnded();
        };
        ApplyRange();
        w.client->addAndMakeVisible(slider_.get());
    }

    void Layout(WindowRecord& w) override { FillClient(w, *slider_); }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case TBM_GETPOS:
            return pos_;
        case TBM_SETPOS:
            pos_ = Clamp(static_cast<int>(lParam));
            Show();
            return 0;
        case TBM_SETRANGE:
            min_ = static_cast<short>(LOWORD(lParam));
            max_ = static_cast<short>(HIWORD(lParam));
            ApplyRange();
            return 0;
        case TBM_SETRANGEMIN:
            min_ = static_cast<int>(lParam);
            ApplyRange();
            return 0;
        case TBM_SETRANGEMAX:
            max_ = static_cast<int>(lParam);
            ApplyRange();
            return 0;
        case TBM_GETRANGEMIN:
            return min_;
        case TBM_GETRANGEMAX:
            return max_;
        case TBM_SETTICFREQ:
            tickFrequency_ = std::max(1, static_cast<int>(wParam));
            PlaceTicks();
            return 0;
        case TBM_SETPAGESIZE:
            return std::exchange(page_, static_cast<int>(lParam));
        case TBM_GETPAGESIZE:
            return page_;
        case TBM_SETLINESIZE:
            return std::exchange(line_, static_cast<int>(lParam));
        case TBM_GETLINESIZE:
            return line_;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_SETFOCUS:
            if (slider_->isShowing())
                slider_->grabKeyboardFocus();
            return 0;
        case WM_KEYDOWN:
            return Key(w, static_cast<int>(wParam));
        case WM_CHAR:
            return 0;
        default:
            return DefaultProc(w, message, wParam, lParam);
        }
    }

private:
    int Clamp(int v) const { return std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

    // JUCE's value runs upwards; a vertical trackbar's position runs downwards.
    double ToValue(int pos) const { return vertical_ ? -static_cast<double>(pos) : pos; }
    int FromValue(double v) const { return juce::roundToInt(vertical_ ? -v : v); }

    void ApplyRange()
    {
        if (max_ < min_)
            std::swap(min_, max_);
        const double lo = vertical_ ? -static_cast<double>(max_) : min_;
        const double hi = vertical_ ? -static_cast<double>(min_) : max_;
        slider_->setRange(lo, std::max(hi, lo + 1e-9), 1.0);
        if (page_ <= 0)
            page_ = std::max(1, (max_ - min_) / 5);
        pos_ = Clamp(pos_);
        PlaceTicks();
        Show();
    }

    void PlaceTicks()
    {
        std::vector<double> ticks{ToValue(min_)};
        if (autoTicks_)
            for (int v = min_ + tickFrequency_; v < max_; v += tickFrequency_)
                ticks.push_back(ToValue(v));
        if (max_ != min_)
            ticks.push_back(ToValue(max_));
        std::sort(ticks.begin(), ticks.end());
        slider_->ticks = std::move(ticks);
        slider_->repaint();
    }

    void Show() { slider_->setValue(ToValue(pos_), juce::dontSendNotification); }

    void Scroll(UINT code)
    {
        const UINT message = vertical_ ? WM_VSCROLL : WM_HSCROLL;
        const WPARAM w = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? MAKEWPARAM(code, pos_) : code;
        ::SendMessage(GetParent(hwnd_), message, w, reinterpret_cast<LPARAM>(hwnd_));
    }

    void UserMoved()
    {
        const int next = Clamp(FromValue(slider_->getValue()));
        if (next == pos_)
            return;
        const bool up = next < pos_;
        pos_ = next;
        if (dragging_) {
            Scroll(TB_THUMBTRACK);
        } else {
            Scroll(up ? TB_LINEUP : TB_LINEDOWN);
            Scroll(TB_ENDTRACK);
        }
    }

    void DragEnded()
    {
        dragging_ = false;
        Scroll(TB_THUMBPOSITION);
        Scroll(TB_ENDTRACK);
    }

    LRESULT Key(WindowRecord&, int vk)
    {
        int next = pos_;
        UINT code = TB_ENDTRACK;
        switch (vk) {
        case VK_LEFT:
        case VK_UP:
            next -= line_, code = TB_LINEUP;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            next += line_, code = TB_LINEDOWN;
            break;
        case VK_PRIOR:
            next -= page_, code = TB_PAGEUP;
            break;
        case VK_NEXT:
            next += page_, code = TB_PAGEDOWN;
            break;
        case VK_HOME:
            next = min_, code = TB_TOP;
            break;
        case VK_END:
            next = max_, code = TB_BOTTOM;
            break;
        default:
            return 0;
        }
        pos_ = Clamp(next);
        Show();
        Scroll(code);
        Scroll(TB_ENDTRACK);
        return 0;
    }

    HWND hwnd_ = nullptr;
    bool vertical_ = false;
    bool dragging_ = false;
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
    int page_ = 20;
    int line_ = 1;
    bool autoTicks_ = false;
    int tickFrequency_ = 1;
    std::unique_ptr<SliderWidget> slider_;
};

} // namespace

std::unique_ptr<WindowClass> MakeTrackbarClass()
{
    return std::make_unique<TrackbarClass>();
}

} // namespace winui::detail
