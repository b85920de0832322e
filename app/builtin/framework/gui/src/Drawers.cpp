#include "builtin/gui/Drawers.h"

#include <algorithm>
#include <cmath>

namespace {

juce::Point<float> At(const SamplePoint& p)
{
    return {p.x, p.y};
}

juce::Point<float> Truncated(juce::Point<float> p)
{
    return {std::trunc(p.x), std::trunc(p.y)};
}

void FillIfVisible(juce::Graphics& g, const juce::Path& path)
{
    if (!path.isEmpty() && !g.isClipEmpty())
        g.fillPath(path);
}

const juce::PathStrokeType kThinStroke(1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt);

} // namespace

void Drawer::SetColour(int id, juce::Colour colour)
{
    auto it = std::lower_bound(colours_.begin(), colours_.end(), id,
                               [](const std::pair<int, juce::Colour>& entry, int key) { return entry.first < key; });
    if (it != colours_.end() && it->first == id)
        it->second = colour;
    else
        colours_.insert(it, {id, colour});
    ColoursChanged();
}

juce::Colour Drawer::GetColour(int id) const
{
    auto it = std::lower_bound(colours_.begin(), colours_.end(), id,
                               [](const std::pair<int, juce::Colour>& entry, int key) { return entry.first < key; });
    return it != colours_.end() && it->first == id ? it->second : juce::Colour(0xff000000);
}

void Drawer::SetSize(int width, int height)
{
    const juce::ScopedLock lock(lock_);
    width_ = width;
    height_ = height;
    if (width > 0 && height > 0)
        persistenceImage_ = juce::Image(juce::Image::ARGB, width + imageMargin, height + imageMargin, true,
                                        juce::SoftwareImageType());
}

juce::Image Drawer::GetPersistenceImage() const
{
    const juce::ScopedLock lock(lock_);
    return persistenceImage_;
}

void Drawer::Draw(juce::Graphics& g, const SamplePoint* points, int count)
{
    const juce::ScopedLock lock(lock_);
    const juce::Graphics::ScopedSaveState state(g);
    g.addTransform(transform);
    if (persistence == 0.0f) {
        DrawContent(g, points, count);
        return;
    }
    if (width_ <= 0 || height_ <= 0 || !persistenceImage_.isValid())
        return;
    persistenceImage_.multiplyAllAlphas(persistence);
    {
        juce::Graphics trail(persistenceImage_);
        DrawContent(trail, points, count);
    }
    if (!g.isClipEmpty())
        g.drawImageTransformed(persistenceImage_, juce::AffineTransform());
}

SingleLineDrawer::SingleLineDrawer()
{
    SetColour(0, juce::Colour(0xff000000));
    SetColour(1, juce::Colour(0xffd3d3d3).withAlpha(0.6f));
}

void SingleLineDrawer::DrawContent(juce::Graphics& g, const SamplePoint* p, int n)
{
    if (n <= 0)
        return;
    ComputeControlPoints(p, n);
    juce::Path path;
    juce::Point<float> start = Truncated(At(p[0]));
    path.startNewSubPath(start);
    float startX = start.x;
    float lastX = start.x;
    int segments = 0;
    const auto curveTo = [this, &path](std::size_t segment, juce::Point<float> to) {
        if (segment < first_.size() && segment < second_.size())
            path.cubicTo(first_[segment], second_[segment], to);
        else
            path.lineTo(to);
    };
    for (int k = 1; k < n; ++k) {
        const juce::Point<float> to = At(p[k]);
        if (mode == kStraight)
            path.lineTo(to);
        else if (mode == kTension || mode == kSpline)
            curveTo(static_cast<std::size_t>(k - 1), to);
        lastX = to.x;
        if (splitEveryTen && ++segments == 10) {
            segments = 0;
            DrawPath(g, path, startX, lastX, static_cast<float>(height_));
            path.clear();
            const juce::Point<float> restart = Truncated(to);
            path.startNewSubPath(restart);
            startX = restart.x;
        }
    }
    if (closed && n > 1) {
        const juce::Point<float> home = Truncated(At(p[0]));
        const std::size_t last = static_cast<std::size_t>(n - 1);
        if (mode == kStraight)
            path.lineTo(home);
        else if ((mode == kTension || mode == kSpline) && last < first_.size() && last < second_.size())
            path.cubicTo(Truncated(first_[last]), Truncated(second_[last]), home);
        lastX = home.x;
    }
    juce::Path::Iterator it(path);
    bool hasSegment = false;
    while (it.next())
        if (it.elementType != juce::Path::Iterator::startNewSubPath) {
            hasSegment = true;
            break;
        }
    if (hasSegment)
        DrawPath(g, path, startX, lastX, static_cast<float>(height_));
}

void SingleLineDrawer::DrawPath(juce::Graphics& g, juce::Path& path, float startX, float endX, float height)
{
    if (closed && !splitEveryTen)
        path.closeSubPath();
    if (stroke) {
        g.setColour(GetColour(0));
        g.strokePath(path, juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }
    if (!fill || (closed && splitEveryTen))
        return;
    if (!closed) {
        path.lineTo(endX, height);
        path.lineTo(startX, height);
        path.closeSubPath();
    }
    g.setColour(GetColour(1));
    FillIfVisible(g, path);
}

void SingleLineDrawer::ComputeControlPoints(const SamplePoint* p, int n)
{
    if (mode == kTension)
        TensionControlPoints(p, n);
    else if (mode == kSpline)
        SplineControlPoints(p, n);
}

void SingleLineDrawer::TensionControlPoints(const SamplePoint* p, int n)
{
    if (n <= 1)
        return;
    const std::size_t segments = static_cast<std::size_t>(closed ? n : n - 1);
    if (first_.size() < segments)
        first_.resize(segments);
    if (second_.size() < segments)
        second_.resize(segments);
    if (n == 2 && !closed) {
        first_[0] = (At(p[0]) * 2.0f + At(p[1])) / 3.0f;
        second_[0] = (At(p[0]) + At(p[1]) * 2.0f) / 3.0f;
        return;
    }
    first_[0] = At(p[0]);
    const float t = tension;
    const int lastInterior = closed ? n - 1 : n - 2;
    for (int i = 1; i <= lastInterior; ++i) {
        const juce::Point<float> before = At(p[i - 1]);
        const juce::Point<float> centre = At(p[i]);
        const juce::Point<float> next = At(p[(i + 1) % n]);
        const float a = centre.getDistanceSquaredFrom(before);
        const float gain = a != 0.0f ? t / (1.0f + std::sqrt(next.getDistanceSquaredFrom(centre) / a)) : 0.0f;
        second_[static_cast<std::size_t>(i - 1)] = centre - (next - before) * gain;
        first_[static_cast<std::size_t>(i)] = centre + (next - before) * (t - gain);
    }
    second_[segments - 1] = closed ? At(p[0]) : At(p[n - 1]);
}

void SingleLineDrawer::SplineControlPoints(const SamplePoint* p, int n)
{
    first_.clear();
    second_.clear();
    if (n < 2)
        return;
    std::vector<juce::Point<float>> knots;
    for (int i = 0; i < n; ++i)
        knots.push_back(At(p[i]));
    if (closed)
        knots.push_back(At(p[0]));
    const int m = static_cast<int>(knots.size()) - 1;
    if (m == 1) {
        first_.push_back((knots[0] * 2.0f + knots[1]) / 3.0f);
        second_.push_back((knots[0] + knots[1] * 2.0f) / 3.0f);
        return;
    }
    // The first control points solve a tridiagonal system per coordinate.
    const auto solve = [m](const std::vector<float>& rhs) {
        std::vector<float> x(static_cast<std::size_t>(m)), tmp(static_cast<std::size_t>(m));
        float b = 2.0f;
        x[0] = rhs[0] / b;
        for (int i = 1; i < m; ++i) {
            tmp[static_cast<std::size_t>(i)] = 1.0f / b;
            b = (i < m - 1 ? 4.0f : 3.5f) - tmp[static_cast<std::size_t>(i)];
            x[static_cast<std::size_t>(i)] = (rhs[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(i - 1)]) / b;
        }
        for (int i = 1; i < m; ++i)
            x[static_cast<std::size_t>(m - i - 1)] -= tmp[static_cast<std::size_t>(m - i)] * x[static_cast<std::size_t>(m - i)];
        return x;
    };
    std::vector<float> rx(static_cast<std::size_t>(m)), ry(static_cast<std::size_t>(m));
    const auto k = [&knots](int i) { return knots[static_cast<std::size_t>(i)]; };
    for (int i = 1; i < m - 1; ++i) {
        rx[static_cast<std::size_t>(i)] = 4.0f * k(i).x + 2.0f * k(i + 1).x;
        ry[static_cast<std::size_t>(i)] = 4.0f * k(i).y + 2.0f * k(i + 1).y;
    }
    rx[0] = k(0).x + 2.0f * k(1).x;
    ry[0] = k(0).y + 2.0f * k(1).y;
    rx[static_cast<std::size_t>(m - 1)] = (8.0f * k(m - 1).x + k(m).x) / 2.0f;
    ry[static_cast<std::size_t>(m - 1)] = (8.0f * k(m - 1).y + k(m).y) / 2.0f;
    const std::vector<float> fx = solve(rx);
    const std::vector<float> fy = solve(ry);
    for (int i = 0; i < m; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        first_.push_back({fx[s], fy[s]});
        if (i < m - 1)
            second_.push_back({2.0f * k(i + 1).x - fx[s + 1], 2.0f * k(i + 1).y - fy[s + 1]});
        else
            second_.push_back({(k(m).x + fx[s]) / 2.0f, (k(m).y + fy[s]) / 2.0f});
    }
}

DoubleLineDrawer::DoubleLineDrawer()
{
    SetColour(2, juce::Colour(0xffd3d3d3).withAlpha(0.6f));
}

void DoubleLineDrawer::DrawContent(juce::Graphics& g, const SamplePoint* p, int n)
{
    if (n < 2)
        return;
    const int b = n / 2;
    if (!fill) {
        g.setColour(GetColour(0));
        SingleLineDrawer::DrawContent(g, p, b);
        g.setColour(GetColour(1));
        SingleLineDrawer::DrawContent(g, p + b, b);
        return;
    }
    juce::Path a, back, band;
    a.startNewSubPath(At(p[0]));
    band.startNewSubPath(At(p[0]));
    for (int i = 1; i < b; ++i) {
        a.lineTo(At(p[i]));
        band.lineTo(At(p[i]));
    }
    back.startNewSubPath(At(p[2 * b - 1]));
    for (int i = 2 * b - 1; i >= b; --i) {
        if (i != 2 * b - 1)
            back.lineTo(At(p[i]));
        band.lineTo(At(p[i]));
    }
    band.closeSubPath();
    g.setColour(GetColour(2));
    FillIfVisible(g, band);
    g.setColour(GetColour(0));
    DrawPath(g, a, p[0].x, p[b - 1].x, static_cast<float>(height_));
    g.setColour(GetColour(1));
    DrawPath(g, back, p[b].x, p[2 * b - 1].x, static_cast<float>(height_));
}

void DoubleLineDrawer::DrawPath(juce::Graphics& g, juce::Path& path, float, float, float)
{
    if (closed && !splitEveryTen)
        path.closeSubPath();
    if (stroke)
        g.strokePath(path, kThinStroke);
}

void ScatteredPointsDrawer::DrawContent(juce::Graphics& g, const SamplePoint* p, int n)
{
    g.setColour(GetColour(0));
    for (int i = 0; i < n; ++i)
        g.fillRect(juce::Rectangle<float>(p[i].x, p[i].y, 1.0f, 1.0f));
}

void VerticalLineDrawer::DrawContent(juce::Graphics& g, const SamplePoint* p, int n)
{
    juce::Path path;
    for (int i = 0; i + 1 < n; i += 2) {
        path.startNewSubPath(p[i].x, p[i].y);
        path.lineTo(p[i].x, p[i + 1].y);
    }
    g.setColour(GetColour(0));
    g.strokePath(path, kThinStroke);
}

void ColumnDrawer::DrawContent(juce::Graphics& g, const SamplePoint* p, int n)
{
    g.setColour(GetColour(0));
    const float h = static_cast<float>(height_);
    juce::Path path;
    path.startNewSubPath(0.0f, h);
    float x0 = 0.0f;
    for (int i = 0; i < n; ++i) {
        path.lineTo(x0, p[i].y);
        path.lineTo(p[i].x, p[i].y);
        path.lineTo(p[i].x, h);
        x0 = p[i].x;
        if ((i + 1) % 11 == 0) {
            FillIfVisible(g, path);
            path.clear();
            path.startNewSubPath(p[i].x, h);
        }
    }
    FillIfVisible(g, path);
}
