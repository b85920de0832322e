#include "builtin/gui/Meters.h"

#include "builtin/gui/GuiPreferences.h"

#include <algorithm>

#include <cmath>

void MeterBallistics::Update(juce::Time now)
{
    if (holdTime == kHoldForever)
        return;
    const juce::int64 elapsed = static_cast<juce::int64>((now - lastTime).inSeconds() * 1000000.0) / 1000;
    if (elapsed < 0) {
        lastTime = now;
        return;
    }
    if (holding) {
        if (elapsed > holdTime) {
            lastTime = now;
            holding = false;
        }
        return;
    }
    if (decayTime <= 0)
        return;
    lastTime = now;
    value -= static_cast<float>(elapsed) / static_cast<float>(decayTime);
    if (value < target)
        value = target;
}

void MeterBallistics::Push(float x, juce::Time now)
{
    Update(now);
    if (x >= value || (decayTime <= 0 && !holding)) {
        value = x;
        if (holdTime > 0) {
            lastTime = now;
            holding = true;
        }
    }
}

float MeterBallistics::GetValue(juce::Time now)
{
    Update(now);
    return value;
}

bool MeterScale::AddSegment(const float input[2], const float output[2])
{
    const float lo = input[0];
    const float hi = input[1];
    for (const auto& segment : segments_) {
        const auto holds = [&segment](float v) { return segment.inLow <= v && v < segment.inHigh; };
        if (holds(lo) || holds(hi))
            return false;
    }
    segments_.push_back({lo, hi, output[0], output[1]});
    if (lo < lowestIn_) {
        lowestIn_ = lo;
        lowestOut_ = output[0];
    } else if (hi >= highestIn_) {
        highestIn_ = hi;
        highestOut_ = output[1];
    }
    return true;
}

float MeterScale::Map(float v) const
{
    if (v <= lowestIn_)
        return lowestOut_;
    if (v >= highestIn_)
        return highestOut_;
    for (const auto& s : segments_)
        if (s.inLow <= v && v < s.inHigh)
            return s.outLow + (v - s.inLow) * (s.outHigh - s.outLow) / (s.inHigh - s.inLow);
    return 0.0f;
}

DrawableMeter::DrawableMeter(bool usesScale, int kind) : kind_(kind), usesScale_(usesScale)
{
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->setupDrawableMeter(kind_, *this);
}

void DrawableMeter::SetLevel(float x)
{
    ballistics_.Push(x);
}

bool DrawableMeter::Tick()
{
    ballistics_.Update();
    const float drawn = usesScale_ ? scale_.Map(ballistics_.value) : ballistics_.value;
    drawnValue_ = drawn;
    if (drawn == lastDrawnValue_)
        return false;
    lastDrawnValue_ = drawn;
    return true;
}

void DrawableMeter::Reset()
{
    ballistics_.value = ballistics_.target;
    ballistics_.holding = false;
}

bool DrawableMeter::AddScaleSegment(const float input[2], const float output[2])
{
    const bool added = scale_.AddSegment(input, output);
    if (input[0] < ballistics_.target) {
        ballistics_.target = input[0];
        ballistics_.value = input[0];
    }
    return added;
}

float DrawableMeter::MapToScale(float x) const
{
    return usesScale_ ? scale_.Map(x) : x;
}

void DrawableMeter::paint(juce::Graphics& g)
{
    auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel());
    if (!methods)
        return;
    if (usesScale_)
        methods->drawDrawableMeterScaled(g, kind_, drawnValue_, *this);
    else
        methods->drawDrawableMeter(g, kind_, drawnValue_, *this);
}

void DrawableMeter::lookAndFeelChanged()
{
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->setupDrawableMeter(kind_, *this);
}

ClipLightDrawableMeter::ClipLightDrawableMeter(int kind) : DrawableMeter(false, kind)
{
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->setupClipLight(kind_, *this);
}

bool ClipLightDrawableMeter::Tick()
{
    ballistics_.Update();
    const float x = ballistics_.value;
    bool lit = false;
    switch (mode_) {
    case 0: lit = x >= 1.0f; break;
    case 1: lit = x > 1.0f; break;
    case 2: lit = x >= 1.0f && previous_ >= 1.0f; break;
    case 3: lit = x >= threshold_; break;
    default: break;
    }
    previous_ = x;
    if (lit == lit_)
        return false;
    lit_ = lit;
    return true;
}

void ClipLightDrawableMeter::AddListener(Listener* listener)
{
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void ClipLightDrawableMeter::mouseDown(const juce::MouseEvent&)
{
    Reset();
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        (*it)->clipLightClicked();
}

void ClipLightDrawableMeter::paint(juce::Graphics& g)
{
    if (!isVisible())
        return;
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->drawClipLight(g, kind_, lit_, *this);
}

IODrawableMeter::IODrawableMeter(int kind) : DrawableMeter(true, kind)
{
    getProperties().set("NumLEDs", 41);
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->setupIOMeter(kind_, *this);
}

void IODrawableMeter::SetLevel(float x)
{
    const float db = x > 0.0f ? std::max(-100.0f, 20.0f * std::log10(x)) : -100.0f;
    ballistics_.Push(db);
    peak_.Push(db);
}

bool IODrawableMeter::Tick()
{
    ballistics_.Update();
    peak_.Update();
    drawnValue_ = scale_.Map(ballistics_.value);
    peakProportion_ = scale_.Map(peak_.value);
    if (drawnValue_ == lastDrawnValue_ && peakProportion_ == lastPeakProportion_)
        return false;
    lastDrawnValue_ = drawnValue_;
    lastPeakProportion_ = peakProportion_;
    return true;
}

void IODrawableMeter::Reset()
{
    DrawableMeter::Reset();
    peak_.value = peak_.target;
    peak_.holding = false;
}

bool IODrawableMeter::AddScaleSegment(const float input[2], const float output[2])
{
    const bool added = DrawableMeter::AddScaleSegment(input, output);
    if (input[0] < peak_.target) {
        peak_.target = input[0];
        peak_.value = input[0];
    }
    return added;
}

void IODrawableMeter::paint(juce::Graphics& g)
{
    if (!isVisible())
        return;
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->drawIOMeter(g, kind_, drawnValue_, usesScale_, *this);
}

IOMeterGroup::IOMeterGroup(int style) : CachedImageDrawer(60), style_(style)
{
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->setupIOMeterGroup(*this);
}

IOMeterGroup::~IOMeterGroup()
{
    Stop();
    ClearMeters();
}

void IOMeterGroup::ClearMeters()
{
    const juce::ScopedLock lock(meterLock_);
    removeAllChildren();
    meters_.clear();
    clipLights_.clear();
}

void IOMeterGroup::SetNumMeterChannels(int n)
{
    if (n > 0 && n != channels_) {
        ClearMeters();
        const juce::ScopedLock lock(meterLock_);
        channels_ = n;
        for (int i = 0; i < n; ++i) {
            meters_.push_back(std::make_unique<IODrawableMeter>(0));
            meters_.back()->setVisible(true);
            SetupMeterScale(meters_.back().get());
            clipLights_.push_back(std::make_unique<ClipLightDrawableMeter>(0));
            clipLights_.back()->AddListener(this);
            clipLights_.back()->setVisible(true);
        }
    }
    resized();
}

void IOMeterGroup::SetupMeterScale(DrawableMeter*) {}

IODrawableMeter* IOMeterGroup::GetMeter(int i) const
{
    return i >= 0 && i < static_cast<int>(meters_.size()) ? meters_[static_cast<std::size_t>(i)].get() : nullptr;
}

ClipLightDrawableMeter* IOMeterGroup::GetClipLight(int i) const
{
    return i >= 0 && i < static_cast<int>(clipLights_.size()) ? clipLights_[static_cast<std::size_t>(i)].get()
                                                               : nullptr;
}

void IOMeterGroup::SetChannelLevel(int channel, float linearLevel)
{
    const juce::ScopedLock lock(meterLock_);
    if (channel < 0 || channel >= static_cast<int>(meters_.size()) ||
        channel >= static_cast<int>(clipLights_.size()))
        return;
    meters_[static_cast<std::size_t>(channel)]->SetLevel(linearLevel);
    clipLights_[static_cast<std::size_t>(channel)]->SetLevel(linearLevel);
}

void IOMeterGroup::ResetClipLights()
{
    const juce::ScopedLock lock(meterLock_);
    for (auto& light : clipLights_)
        light->Reset();
}

void IOMeterGroup::SetClipLightHoldTime(int ms)
{
    const juce::ScopedLock lock(meterLock_);
    for (auto& light : clipLights_)
        light->SetHoldTime(ms);
}

void IOMeterGroup::SetClipLightThreshold(float level)
{
    const juce::ScopedLock lock(meterLock_);
    for (auto& light : clipLights_) {
        light->SetMode(3);
        light->SetThreshold(level);
    }
}

bool IOMeterGroup::RenderMeters(juce::Graphics& g)
{
    if (!isVisible())
        return false;
    const juce::ScopedLock lock(meterLock_);
    bool changed = false;
    for (auto& meter : meters_)
        changed = meter->Tick() || changed;
    for (auto& light : clipLights_)
        changed = light->Tick() || changed;
    if (changed) {
        if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
            methods->drawIOMeterGroupBackground(g, *this);
        const auto paintOne = [&g](juce::Component& meter) {
            const juce::Graphics::ScopedSaveState state(g);
            if (g.reduceClipRegion(meter.getBounds())) {
                g.setOrigin(meter.getPosition());
                meter.paint(g);
            }
        };
        for (auto& light : clipLights_)
            paintOne(*light);
        for (auto& meter : meters_)
            paintOne(*meter);
    }
    if (changed)
        renderChanged_ = true;
    return changed;
}

void IOMeterGroup::resized()
{
    const juce::ScopedLock lock(meterLock_);
    if (meters_.empty() || clipLights_.empty())
        return;
    const auto& first = *clipLights_.front();
    int x = channels_ == 2 ? 6 : 15;
    for (std::size_t i = 0; i < clipLights_.size(); ++i) {
        clipLights_[i]->setTopLeftPosition(x, 5);
        x += first.getWidth() + spacing_;
    }
    const int meterWidth = meters_.front()->getWidth();
    for (std::size_t i = 0; i < meters_.size() && i < clipLights_.size(); ++i)
        meters_[i]->setTopLeftPosition(clipLights_[i]->getX() + (first.getWidth() - meterWidth) / 2,
                                       first.getBottom() + gap_);
}

void IOMeterGroup::lookAndFeelChanged()
{
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->setupIOMeterGroup(*this);
}

namespace {

struct ScaleStyle {
    int style;
    std::vector<float> breakpoints;
    std::vector<int> steps;
};

const ScaleStyle* FindScaleStyle(int style)
{
    static const ScaleStyle kStyles[] = {
        {0x200000, {-44, -18, 0}, {13, 18}}, {0x200001, {-21, 19}, {40}},
        {0x200002, {-40, 0}, {40}},          {0x200003, {-42, -18, 0}, {12, 18}},
        {0x200004, {-52, -18, 0}, {17, 18}},
    };
    for (const auto& s : kStyles)
        if (s.style == style)
            return &s;
    return nullptr;
}

} // namespace

void QVTIOMeterGroup::SetNumMeterChannels(int n)
{
    if (n != channels_ && n >= 0 && n <= 2) {
        ClearMeters();
        const int hold = GetGuiPreferenceInt("ClipLightHoldTimeMs", kHoldForever);
        const juce::ScopedLock lock(meterLock_);
        channels_ = n;
        for (int i = 0; i < n; ++i) {
            meters_.push_back(std::make_unique<IODrawableMeter>(GetStyle()));
            meters_.back()->setVisible(true);
            SetupMeterScale(meters_.back().get());
            clipLights_.push_back(std::make_unique<ClipLightDrawableMeter>(GetStyle()));
            clipLights_.back()->SetHoldTime(hold < 0 ? kHoldForever : hold);
            clipLights_.back()->AddListener(this);
            clipLights_.back()->setVisible(true);
        }
    }
    resized();
}

void QVTIOMeterGroup::SetupMeterScale(DrawableMeter* meter)
{
    const ScaleStyle* style = FindScaleStyle(GetStyle());
    if (!meter || !style)
        return;
    int total = 0;
    for (int k : style->steps)
        total += k;
    const float bottom[2] = {style->breakpoints.front(), style->breakpoints.front()};
    const float zero[2] = {0.0f, 0.0f};
    meter->AddScaleSegment(bottom, zero);
    int m = 0;
    for (std::size_t span = 0; span < style->steps.size(); ++span) {
        const float b = style->breakpoints[span];
        const float c = style->breakpoints[span + 1];
        const int k = style->steps[span];
        const float s = std::abs(b - c) / static_cast<float>(k);
        for (int j = 0; j < k; ++j) {
            ++m;
            const float in[2] = {b + static_cast<float>(j) * s, b + static_cast<float>(j + 1) * s};
            const float level = static_cast<float>(m) / static_cast<float>(total);
            const float out[2] = {level, level};
            meter->AddScaleSegment(in, out);
        }
    }
}

void QVTIOMeterGroup::resized()
{
    const juce::ScopedLock lock(meterLock_);
    if (meters_.empty() || clipLights_.empty())
        return;
    const auto& first = *clipLights_.front();
    clipLights_[0]->setTopLeftPosition(0, 0);
    for (std::size_t i = 1; i < clipLights_.size(); ++i) {
        const auto& previous = *clipLights_[i - 1];
        clipLights_[i]->setBounds(previous.getX() + previous.getWidth() + GetSpacing(), 0, first.getWidth(),
                                  first.getHeight());
    }
    const auto& meter0 = *meters_.front();
    for (std::size_t i = 0; i < meters_.size() && i < clipLights_.size(); ++i)
        meters_[i]->setBounds(clipLights_[i]->getX(), first.getBottom() + GetGap(), meter0.getWidth(),
                              meter0.getHeight());
}
