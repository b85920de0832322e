#include "eqreverb/gui/EQGraph.h"

#include "eqreverb/EQDSP.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCurveStart = 9.2;
constexpr double kCurveSpan = 88000.0;
constexpr float kMarginLeft = 25.0f, kMarginRight = 8.0f, kMarginTop = 8.0f, kMarginBottom = 15.0f;
constexpr int kNodeSize = 9;

double StageLevelTerm(const double* b, const double* a, double cw, double c2w, bool numerator)
{
    if (numerator)
        return b[0] * b[0] + b[1] * b[1] + b[2] * b[2] + 2.0 * b[1] * (b[0] + b[2]) * cw + 2.0 * b[0] * b[2] * c2w;
    return 1.0 + a[0] * a[0] + a[1] * a[1] + 2.0 * a[0] * (1.0 + a[1]) * cw + 2.0 * a[1] * c2w;
}

} // namespace

EQGraph::EQGraph()
{
    setOpaque(false);
}

void EQGraph::AddSection(int element, int graphType, juce::Colour colour, EQNodeListener* listener,
                         juce::Range<float> frequencyLimits, juce::Range<float> gainLimits, double numeratorScale,
                         double feedbackScale)
{
    static constexpr int kTypes[] = {3, 4, 5, 6, 0, 1, 2};
    if (graphType < 0 || graphType > 6 || Find(element))
        return;
    Element& e = elements_.emplace_back();
    e.index = element;
    e.isSection = true;
    e.section.type = kTypes[graphType];
    e.section.SetTypeDefaults();
    e.section.SetSampleRate(kSampleRate);
    e.section.Design();
    e.colour = colour;
    e.listener = listener;
    e.frequencyLimits = frequencyLimits;
    e.gainLimits = gainLimits;
    e.numeratorScale[0] = numeratorScale;
    e.feedbackScale[0] = feedbackScale;
}

void EQGraph::AddFilter(int element, int mode, juce::Colour colour, EQNodeListener* listener,
                        juce::Range<float> frequencyLimits, const double numeratorScales[3],
                        const double feedbackScales[3])
{
    if ((mode != 0 && mode != 1) || Find(element))
        return;
    Element& e = elements_.emplace_back();
    e.index = element;
    e.isSection = false;
    e.filter.mode = mode == 1 ? CSlopeFilter::kLowPass : 0;
    e.filter.SetSampleRate(kSampleRate);
    e.filter.Design();
    e.colour = colour;
    e.listener = listener;
    e.frequencyLimits = frequencyLimits;
    for (int k = 0; k < 3; ++k) {
        e.numeratorScale[k] = numeratorScales[k];
        e.feedbackScale[k] = feedbackScales[k];
    }
}

void EQGraph::SetSectionQModes()
{
    static constexpr int kQModes[] = {1, 2, 3, 4, 5};
    for (Element& e : elements_)
        if (e.isSection) {
            e.section.qMode = kQModes[0];
            e.section.Design();
            e.dirty = true;
        }
}

EQGraph::Element* EQGraph::Find(int element)
{
    for (Element& e : elements_)
        if (e.index == element)
            return &e;
    return nullptr;
}

const EQGraph::Element* EQGraph::Find(int element) const
{
    return const_cast<EQGraph*>(this)->Find(element);
}

void EQGraph::SetElementSetting(int element, int kind, float value)
{
    Element* e = Find(element);
    if (!e)
        return;
    if (e->isSection) {
        CFilterSection& s = e->section;
        switch (kind) {
        case kEQKindIn: s.enabled = value > 0.5f; break;
        case kEQKindFreq: s.frequency = value; break;
        case kEQKindGain: s.gainDb = value; break;
        case kEQKindOvershoot: s.overshoot = EQOvershootFromPercent(value); break;
        case kEQKindQ: s.q = value; break;
        case kEQKindShelf: s.shelf = value > 0.5f; break;
        default: return;
        }
        s.Design();
    } else {
        CSlopeFilter& f = e->filter;
        switch (kind) {
        case kEQKindIn: f.enabled = value > 0.5f; break;
        case kEQKindFreq: f.frequency = value; break;
        case kEQKindSlope: f.slope = static_cast<int>(value) * 6.0; break;
        default: return;
        }
        f.Design();
    }
    e->dirty = true;
}

void EQGraph::SetElementSettingIfNotPressed(int element, int kind, float value)
{
    if (const Element* e = Find(element); e && e->pressed)
        return;
    SetElementSetting(element, kind, value);
}

const std::vector<double>& EQGraph::ElementCurve(int element) const
{
    static const std::vector<double> none;
    const Element* e = Find(element);
    return e ? e->curve : none;
}

juce::Point<float> EQGraph::NodeCentre(int element) const
{
    const Element* e = Find(element);
    return e ? e->node : juce::Point<float>();
}

bool EQGraph::IsNodePressed(int element) const
{
    const Element* e = Find(element);
    return e && e->pressed;
}

float EQGraph::NodeOpacity(int element) const
{
    const Element* e = Find(element);
    return e && Enabled(*e) ? 1.0f : 0.65f;
}

juce::Rectangle<float> EQGraph::Plot() const
{
    return getLocalBounds().toFloat().withTrimmedLeft(kMarginLeft).withTrimmedRight(kMarginRight)
        .withTrimmedTop(kMarginTop).withTrimmedBottom(kMarginBottom);
}

float EQGraph::XForFrequency(double hz) const
{
    const auto plot = Plot();
    const double t = std::log(std::max(hz, 1e-3) / kLowestFrequency) / std::log(kHighestFrequency / kLowestFrequency);
    return plot.getX() + static_cast<float>(t) * plot.getWidth();
}

double EQGraph::FrequencyForX(float x) const
{
    const auto plot = Plot();
    const double t = (x - plot.getX()) / std::max(1.0f, plot.getWidth());
    return kLowestFrequency * std::pow(kHighestFrequency / kLowestFrequency, t);
}

float EQGraph::YForLevel(double db) const
{
    const auto plot = Plot();
    return plot.getCentreY() - static_cast<float>(db / span_) * plot.getHeight() / 2.0f;
}

double EQGraph::LevelForY(float y) const
{
    const auto plot = Plot();
    return (plot.getCentreY() - y) / std::max(1.0f, plot.getHeight() / 2.0f) * span_;
}

void EQGraph::resized()
{
    ComputeGrid();
    for (Element& e : elements_)
        e.dirty = true;
    Refresh();
}

void EQGraph::ComputeGrid()
{
    const int n = std::max(2, juce::roundToInt(Plot().getWidth()));
    const double c = kSampleRate > 100000.0 ? 1.0 : kSampleRate > 50000.0 ? 0.5 : 0.25;
    const double h = std::log(c * kCurveSpan / kCurveStart) / (n - 1);
    frequencies_.resize(static_cast<std::size_t>(n));
    cosW_.resize(frequencies_.size());
    cos2W_.resize(frequencies_.size());
    for (int i = 0; i < n; ++i) {
        const double f = kCurveStart * std::exp(i * h);
        const double w = 2.0 * juce::MathConstants<double>::pi * f / kSampleRate;
        frequencies_[static_cast<std::size_t>(i)] = f;
        cosW_[static_cast<std::size_t>(i)] = std::cos(w);
        cos2W_[static_cast<std::size_t>(i)] = std::cos(2.0 * w);
    }
}

void EQGraph::ComputeCurve(Element& e)
{
    e.curve.assign(frequencies_.size(), 0.0);
    if (!Enabled(e))
        return;
    // The units store numerators divided by their scale and feedback terms as -a/2.
    const int stages = e.isSection ? 1 : 3;
    const double* stored = e.isSection ? e.section.Target() : e.filter.Target();
    double b[3][3], a[3][2];
    for (int k = 0; k < stages; ++k) {
        for (int j = 0; j < 3; ++j)
            b[k][j] = stored[5 * k + j] * e.numeratorScale[k];
        for (int j = 0; j < 2; ++j)
            a[k][j] = stored[5 * k + 3 + j] * e.feedbackScale[k];
    }
    for (std::size_t i = 0; i < frequencies_.size(); ++i) {
        double num = 1.0, den = 1.0;
        for (int k = 0; k < stages; ++k) {
            num *= StageLevelTerm(b[k], a[k], cosW_[i], cos2W_[i], true);
            den *= StageLevelTerm(b[k], a[k], cosW_[i], cos2W_[i], false);
        }
        e.curve[i] = num > 0.0 && den > 0.0 ? 10.0 * std::log10(num / den) : -200.0;
    }
}

void EQGraph::Refresh()
{
    if (frequencies_.empty())
        ComputeGrid();
    bool changed = false;
    for (Element& e : elements_)
        if (e.dirty || e.curve.size() != frequencies_.size()) {
            e.dirty = false;
            ComputeCurve(e);
            changed = true;
        }
    if (changed || combined_.size() != frequencies_.size()) {
        combined_.assign(frequencies_.size(), 0.0);
        std::vector<double> sections(frequencies_.size(), 0.0);
        for (const Element& e : elements_)
            for (std::size_t i = 0; i < e.curve.size() && i < combined_.size(); ++i) {
                combined_[i] += e.curve[i];
                if (e.isSection)
                    sections[i] += e.curve[i];
            }
        float largest = 0.0f;
        for (double v : sections)
            largest = std::max(largest, static_cast<float>(std::abs(v)));
        span_ = std::max(20.0f, largest);
        changed = true;
    }
    PlaceNodes();
    if (changed)
        repaint();
}

void EQGraph::PlaceNodes()
{
    const float h = Plot().getHeight();
    const float top = Plot().getY();
    for (Element& e : elements_) {
        if (e.isSection) {
            e.node = {XForFrequency(e.section.frequency), YForLevel(e.section.gainDb)};
        } else {
            const float y = top + h / 2.0f + static_cast<float>(e.filter.slope - 6.0) * (h / 2.0f) / 36.0f;
            e.node = {XForFrequency(e.filter.frequency), y};
        }
    }
}

juce::Path EQGraph::CurvePath(const std::vector<double>& curve, bool closed) const
{
    juce::Path path;
    const float zero = YForLevel(0.0);
    const auto plot = Plot();
    bool started = false;
    for (std::size_t i = 0; i < curve.size() && i < frequencies_.size(); ++i) {
        const float x = XForFrequency(frequencies_[i]);
        const float y = juce::jlimit(plot.getY() - 2.0f, plot.getBottom() + 2.0f, YForLevel(curve[i]));
        if (!started) {
            if (closed)
                path.startNewSubPath(x, zero);
            else
                path.startNewSubPath(x, y);
            started = true;
        }
        path.lineTo(x, y);
    }
    if (closed && started) {
        path.lineTo(XForFrequency(frequencies_.back()), zero);
        path.closeSubPath();
    }
    return path;
}

void EQGraph::paint(juce::Graphics& g)
{
    const auto plot = Plot();
    g.setColour(juce::Colour(0xff012a43));
    g.fillRect(getLocalBounds());
    // Frequency lines at 1-2-5 steps per decade, level lines every quarter of the span.
    g.setFont(juce::Font(9.0f));
    for (double decade = 10.0; decade < kHighestFrequency; decade *= 10.0)
        for (double m : {1.0, 2.0, 5.0}) {
            const double f = decade * m;
            if (f < kLowestFrequency || f > kHighestFrequency)
                continue;
            const float x = XForFrequency(f);
            g.setColour(juce::Colour(0xff395a6d));
            g.drawVerticalLine(juce::roundToInt(x), plot.getY(), plot.getBottom());
            g.setColour(juce::Colours::white);
            const juce::String text = f >= 1000.0 ? juce::String(f / 1000.0) + "k" : juce::String(f);
            g.drawText(text, juce::Rectangle<float>(x - 15.0f, plot.getBottom() + 1.0f, 30.0f, 12.0f),
                       juce::Justification::centred, false);
        }
    for (int k = -2; k <= 2; ++k) {
        const double db = span_ * k / 2.0;
        const float y = YForLevel(db);
        g.setColour(k == 0 ? juce::Colour(0xff6f93a6) : juce::Colour(0xff395a6d));
        g.drawHorizontalLine(juce::roundToInt(y), plot.getX(), plot.getRight());
        g.setColour(juce::Colours::white);
        g.drawText(juce::String(juce::roundToInt(db)), juce::Rectangle<float>(0.0f, y - 6.0f, kMarginLeft - 3.0f, 12.0f),
                   juce::Justification::centredRight, false);
    }
    {
        const juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(plot.toNearestInt());
        for (const Element& e : elements_) {
            if (!Enabled(e))
                continue;
            g.setColour(e.colour.withMultipliedAlpha(0.5f));
            g.fillPath(CurvePath(e.curve, true));
        }
        g.setColour(juce::Colour(0xffffff00));
        g.strokePath(CurvePath(combined_, false), juce::PathStrokeType(1.5f));
    }
    for (const Element& e : elements_) {
        const auto box = juce::Rectangle<float>(kNodeSize, kNodeSize).withCentre(e.node);
        const float alpha = Enabled(e) ? 1.0f : 0.65f;
        g.setColour(e.colour.withMultipliedAlpha(alpha));
        g.fillEllipse(box);
        g.setColour(juce::Colours::black.withAlpha(alpha));
        g.drawEllipse(box, 1.0f);
        if (e.pressed) {
            g.setColour(juce::Colour(0xffcfd073));
            g.drawRect(box.expanded(1.0f), 1.0f);
        }
    }
}

EQGraph::Element* EQGraph::NodeAt(juce::Point<float> p)
{
    Element* best = nullptr;
    float bestDistance = static_cast<float>(kNodeSize);
    // Later nodes lie above earlier ones: ties go to the later.
    for (Element& e : elements_) {
        const float d = e.node.getDistanceFrom(p);
        if (d <= bestDistance) {
            best = &e;
            bestDistance = d;
        }
    }
    return best;
}

void EQGraph::Notify(Element& e, int kind, float value)
{
    if (e.listener)
        e.listener->NodeValueChanged(e.index, kind, value);
}

void EQGraph::mouseDown(const juce::MouseEvent& e)
{
    dragging_ = NodeAt(e.position);
    if (!dragging_)
        return;
    dragging_->pressed = true;
    lastMouse_ = e.position;
    if (auto* l = dragging_->listener) {
        l->NodeChangeBegins(dragging_->index, kEQKindFreq);
        if (dragging_->isSection)
            for (int kind : {kEQKindGain, kEQKindOvershoot, kEQKindQ})
                l->NodeChangeBegins(dragging_->index, kind);
        else
            l->NodeChangeBegins(dragging_->index, kEQKindSlope);
    }
    repaint();
}

void EQGraph::mouseUp(const juce::MouseEvent&)
{
    if (!dragging_)
        return;
    Element& el = *dragging_;
    dragging_ = nullptr;
    el.pressed = false;
    if (auto* l = el.listener) {
        l->NodeChangeEnds(el.index, kEQKindFreq);
        if (el.isSection)
            for (int kind : {kEQKindGain, kEQKindOvershoot, kEQKindQ})
                l->NodeChangeEnds(el.index, kind);
        else
            l->NodeChangeEnds(el.index, kEQKindSlope);
    }
    if (isShowing())
        juce::Desktop::setMousePosition(localPointToGlobal(el.node.roundToInt()));
    repaint();
}

void EQGraph::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (Element* el = NodeAt(e.position))
        Notify(*el, kEQKindIn, Enabled(*el) ? 0.0f : 1.0f);
}

void EQGraph::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    Element* el = NodeAt(e.position);
    if (!el || !el->isSection)
        return;
    const float delta = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    if (el->section.shelf) {
        const float v = juce::jlimit(0.0f, 40.0f, static_cast<float>(EQPercentFromOvershoot(el->section.overshoot)) + delta * 20.0f);
        SetElementSetting(el->index, kEQKindOvershoot, v);
        Notify(*el, kEQKindOvershoot, v);
    } else {
        const float q = juce::jlimit(0.5f, 16.0f, static_cast<float>(std::pow(10.0, std::log10(el->section.q) - delta)));
        SetElementSetting(el->index, kEQKindQ, q);
        Notify(*el, kEQKindQ, q);
    }
}

void EQGraph::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging_)
        return;
    Element& el = *dragging_;
    const float dx = e.position.x - lastMouse_.x;
    const float dy = e.position.y - lastMouse_.y;
    const bool alternate = e.mods.isAltDown() || e.mods.isRightButtonDown() ||
                           juce::ModifierKeys::getCurrentModifiers().isAltDown();
    const auto plot = Plot();
    const auto set = [this, &el](int kind, float value) {
        SetElementSetting(el.index, kind, value);
        Notify(el, kind, value);
    };
    if (!Enabled(el))
        set(kEQKindIn, 1.0f);
    if (!alternate && dx != 0.0f) {
        const float x = juce::jlimit(plot.getX(), plot.getRight(), el.node.x + dx);
        set(kEQKindFreq, juce::jlimit(el.frequencyLimits.getStart(), el.frequencyLimits.getEnd(),
                                      static_cast<float>(FrequencyForX(x))));
    }
    if (el.isSection && dy != 0.0f) {
        if (!alternate) {
            set(kEQKindGain, juce::jlimit(el.gainLimits.getStart(), el.gainLimits.getEnd(),
                                          static_cast<float>(LevelForY(el.node.y + dy))));
        } else if (el.section.shelf) {
            set(kEQKindOvershoot,
                juce::jlimit(0.0f, 40.0f, static_cast<float>(EQPercentFromOvershoot(el.section.overshoot)) - dy * 0.25f));
        } else {
            set(kEQKindQ, juce::jlimit(0.5f, 16.0f,
                                       static_cast<float>(std::pow(10.0, std::log10(el.section.q) + dy * 0.025))));
        }
    }
    if (!el.isSection && dy != 0.0f) {
        const int h = juce::roundToInt(plot.getBottom());
        const int d = juce::roundToInt(plot.getHeight() / 2.0f + plot.getY());
        const int y = juce::roundToInt(e.position.y);
        const int step = std::min(6, (std::min(std::max(y, d), h) - d) * 6 / std::max(1, h - d) + 1);
        set(kEQKindSlope, static_cast<float>(step));
    }
    lastMouse_ = e.position;
    Refresh();
}
