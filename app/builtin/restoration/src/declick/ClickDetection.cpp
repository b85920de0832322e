#include "restoration/declick/ClickDetection.h"

#include "restoration_dsp/RestoreMath.h"

#include <algorithm>
#include <cmath>

namespace declick {

namespace {

constexpr double kLevinsonFloor = 1e-16;
constexpr double kSilenceFloor = 1e-9;
// 1.01 as the single-precision value it was tuned with.
constexpr double kRegularise = 1.0099999904632568;

void Regularise(double& r0)
{
    r0 = r0 * kRegularise + 1e-16;
}

// Division rounding toward minus infinity.
int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

void ComputeResidual(const double* x, int count, const double* a, int order, int kind, double* e)
{
    for (int t = 0; t < count; ++t) {
        double forward = x[t];
        double backward = x[t];
        for (int k = 0; k < order; ++k) {
            forward -= a[k] * x[t - 1 - k];
            backward -= a[k] * x[t + 1 + k];
        }
        if (kind == 0) {
            e[t] = forward * forward + backward * backward;
        } else {
            const double sum = std::fabs(forward) + std::fabs(backward);
            e[t] = sum * sum;
        }
    }
}

DetectionResult DetectEvents(const double* e, int length, int block, const DetectionLimits& limits,
                             Percentile& quartile, ClickEvent* events)
{
    DetectionResult result;
    const int half = block / 2;
    const double q1 = quartile.Compute(e, half);
    const double q2 = quartile.Compute(e + half, half);
    double level = limits.threshold * q1 / 4.0;
    double level2 = limits.threshold * q2 / 4.0;
    double startLevel = level;
    double continueLevel = level;
    if (limits.popStage) {
        level /= 10.0;
        level2 /= 10.0;
        startLevel = 1.2 * level;
        continueLevel = level / 1.2;
    }
    // Digital silence has no floor to measure against: a fixed one keeps a
    // click in it from passing unseen, while silence itself stays eventless.
    if (level < kSilenceFloor && level2 < kSilenceFloor)
        startLevel = continueLevel = kSilenceFloor;

    int count = 0;
    for (int i = 0; i < block;) {
        int start = i;
        while (start < block && !(e[start] > startLevel))
            ++start;
        if (start >= block)
            break;
        int end = start;
        while (end + 1 < length && end + 1 < start + limits.maxLength && e[end + 1] > continueLevel)
            ++end;
        events[count].start = start;
        events[count].end = end;
        ++count;
        i = end + 2;
    }
    if (count == 0)
        return result;

    int kept = 0;
    for (int r = 1; r < count; ++r) {
        ClickEvent& q = events[kept];
        const ClickEvent& next = events[r];
        const int gap = next.start - q.end - 1;
        const int span = next.end - q.start;
        const bool separate = span >= limits.maxLength ||
                              (gap > limits.minGap && (!limits.popStage || gap >= FloorDiv(span - gap, 16)));
        if (separate)
            events[++kept] = next;
        else
            q.end = next.end;
    }
    count = kept + 1;

    for (int k = 0; k < count; ++k) {
        ClickEvent& ev = events[k];
        const int len = ev.end - ev.start + 1;
        const int widen = std::min(limits.widenCap, static_cast<int>(len * 0.1 + 0.5) + 1);
        ev.start = std::max(0, ev.start - widen);
        ev.end += widen;
        ev.length = ev.end - ev.start + 1;
        if (ev.length > limits.maxLength) {
            const int cut = (ev.length - limits.maxLength) / 2 + 1;
            ev.start += cut;
            ev.end -= cut;
        }
        // The repair reads its model's span past the end; keep the event on the measure.
        ev.end = std::min(ev.end, length - 1);
        ev.length = ev.end - ev.start + 1;
        ev.selected = 0;
        ev.energy = 0.0;
        if (ev.length < limits.minLength) {
            ev.kind = -1;
        } else if (ev.start >= block) {
            ev.kind = 0;
        } else {
            ev.kind = 1;
            ++result.candidates;
            result.largestCandidate = std::max(result.largestCandidate, ev.length);
        }
    }
    result.count = count;
    return result;
}

ClickEvent TrimToPeak(const double* e, const ClickEvent& event, int widenCap)
{
    double peak = 0.0;
    for (int k = event.start; k <= event.end; ++k)
        peak = std::max(peak, e[k]);
    const double floor = 0.01 * peak;
    int start = event.start, end = event.end;
    while (start < end && e[start] < floor)
        ++start;
    while (end > start && e[end] < floor)
        --end;
    const int widen = std::min(widenCap, static_cast<int>((end - start + 1) * 0.1 + 0.5) + 1);
    ClickEvent trimmed = event;
    trimmed.start = std::max(event.start, start - widen);
    trimmed.end = std::min(event.end, end + widen);
    trimmed.length = trimmed.end - trimmed.start + 1;
    return trimmed;
}

double EventEnergy(const double* e, const ClickEvent& event)
{
    double sum = 0.0;
    for (int k = event.start; k <= event.end; ++k)
        sum += e[k] * e[k];
    return sum;
}

double TotalEnergy(const double* e, int length)
{
    double sum = 0.0;
    for (int k = 0; k < length; ++k)
        sum += e[k] * e[k];
    return sum;
}

void BuildInterpolationRow(const double* a, int order, int size, double* q)
{
    double sum = 1.0;
    for (int k = 0; k < order; ++k)
        sum += a[k] * a[k];
    q[0] = sum;
    for (int i = 1; i < size; ++i) {
        if (i > order) {
            q[i] = 0.0;
            continue;
        }
        double v = -a[i - 1];
        for (int k = 0; k + i < order; ++k)
            v += a[k] * a[k + i];
        q[i] = v;
    }
}

void FactorToeplitz(double* q, int size, double* rows, double* work)
{
    while (!LevinsonDurbin(kLevinsonFloor, q, work, rows, size - 1))
        Regularise(q[0]);
}

void RepairEvent(double* x, int start, int length, const double* a, int order, const double* rows, double* work)
{
    const int n = length;
    const int end = start + n - 1;
    double* c = work;
    double* v = c + n + order;
    double* y = v + n;
    std::fill(c, c + n + order, 0.0);
    for (int i = 0; i < order; ++i) {
        double s = 0.0;
        for (int j = 0; j <= order - 1 - i; ++j)
            s += a[i + j] * x[start - 1 - j];
        c[i] = -s;
    }
    for (int i = 0; i < order; ++i) {
        double s = x[end + 1 + i];
        for (int k = 0; k < i; ++k)
            s -= a[k] * x[end + i - k];
        c[n + i] += s;
    }
    for (int i = 0; i < n; ++i) {
        double s = c[i];
        for (int k = 0; k < order; ++k)
            s -= a[k] * c[i + 1 + k];
        v[i] = s;
    }
    // The inverse is the sum over orders m of g g' / E, with g the order-m
    // predictor ending at m; rows hold g reversed and scaled by 1/E.
    std::fill(y, y + n, 0.0);
    const double* row = rows;
    for (int m = 0; m < n; ++m) {
        double s = 0.0;
        for (int j = 0; j <= m; ++j)
            s += row[j] * v[m - j];
        s /= row[0];
        for (int p = 0; p <= m; ++p)
            y[p] += row[m - p] * s;
        row += m + 1;
    }
    for (int i = 0; i < n; ++i)
        x[start + i] = -y[i];
}

void FitModel(double* r, int order, double* a)
{
    while (!LevinsonDurbin(kLevinsonFloor, r, a, nullptr, order))
        Regularise(r[0]);
}

int FindTonalPeaks(const double* power, int count, TonalPeak* peaks, int capacity)
{
    const double ratioMin = std::pow(10.0, 0.7125);
    const double hysteresis = std::max(1.5, ratioMin / 2.0);
    double c = power[0];
    double edge = power[0];
    int candidate = -1;
    bool rising = true;
    int stored = 0;

    auto passesNeighbourhood = [&](int p) {
        int lo = 0;
        if (p >= std::max(6, count - 6))
            return true;
        if (p >= 6)
            lo = p - 6;
        for (int k = lo; k <= p - 2; ++k)
            if (1.7 * power[k] > power[p])
                return false;
        for (int k = p + 2; k <= p + 6; ++k)
            if (1.7 * power[k] > power[p])
                return false;
        return true;
    };

    for (int i = 0; i <= count - 2 && stored < capacity; ++i) {
        const double value = power[i];
        if (rising) {
            if (value > c) {
                candidate = i;
                c = value;
            } else if (value <= c / hysteresis - 1e-10) {
                rising = false;
                c = value;
            }
            continue;
        }
        if (value < c) {
            c = value;
        } else if (value >= c * hysteresis + 1e-10) {
            const double g = value;
            if (candidate > 2) {
                const double ratio = power[candidate] / (std::max(edge, g) + 1e-10);
                if (ratio > ratioMin && passesNeighbourhood(candidate))
                    peaks[stored++] = {candidate, ratio, std::min(edge, g)};
            }
            edge = g;
            rising = true;
            candidate = i;
            c = g;
        }
    }
    if (candidate >= 0 && stored < capacity) {
        const double ratio = power[candidate] / (std::max(edge, c) + 1e-10);
        if (ratio > ratioMin)
            peaks[stored++] = {candidate, ratio, std::min(edge, c)};
    }
    return stored;
}

} // namespace declick
