#include "playback/LevelMatrix.h"

#include "playback/LevelCurves.h"

#include "VxWaveCore/TransportBase.h"

#include <atomic>
#include <cmath>

namespace {

std::atomic<float> g_mergeGains[2] = {1.0f, 1.0f};
std::atomic<int> g_mergePreviewSeconds{0};

// The first frame at which the plane reaches or crosses zero relative to its
// first sample; frames when it never does.
int ZeroCrossing(const float* plane, int frames)
{
    const float first = plane[0];
    if (first == 0.0f)
        return 0;
    for (int i = 0; i < frames; ++i) {
        if (first > 0.0f ? plane[i] <= 0.0f : plane[i] >= 0.0f)
            return i;
    }
    return frames;
}

// Comparisons that count NaN as a change.
bool Differs(float a, float b)
{
    return !(a == b);
}

int SmallestPositionReaching(float gain)
{
    const long wanted = static_cast<long>(std::trunc(1000.0 * gain));
    for (int p = 0; p <= 255; ++p) {
        if (std::lround(1000.0 * FaderPositionToGain(p)) >= wanted)
            return p;
    }
    return kUnityFaderPosition;
}

} // namespace

void ComputeLevelMatrix(LevelMatrix* matrix, int leftFader, int rightFader, int pan, bool immediate)
{
    const double gL = FaderPositionToGain(leftFader);
    const double gR = FaderPositionToGain(rightFader);
    const double f = PanPositionToWeight(pan);
    const double h = PanPositionToWeight(127 - pan);
    matrix->targetA = static_cast<float>(f * gL);
    matrix->targetB = static_cast<float>((1.0 - f) * gL);
    matrix->targetC = static_cast<float>((1.0 - h) * gR);
    matrix->targetD = static_cast<float>(h * gR);
    if (immediate) {
        matrix->currentA = matrix->targetA;
        matrix->currentB = matrix->targetB;
        matrix->currentC = matrix->targetC;
        matrix->currentD = matrix->targetD;
        matrix->pendingLeft = 0;
        matrix->pendingRight = 0;
    } else {
        matrix->pendingLeft = 1;
        matrix->pendingRight = 1;
    }
}

void ApplyLevelMatrix(float* left, float* right, int frames, LevelMatrix* m)
{
    if (frames <= 0)
        return;
    const bool leftChanged = Differs(m->targetA, m->currentA) || Differs(m->targetC, m->currentC);
    const bool rightChanged = Differs(m->targetB, m->currentB) || Differs(m->targetD, m->currentD);
    if (!leftChanged && !rightChanged) {
        // Steady gains: unity leaves the block as it is, others need no switch point.
        const float a = m->currentA, b = m->currentB, c = m->currentC, d = m->currentD;
        if (a == 1.0f && d == 1.0f && b == 0.0f && c == 0.0f)
            return;
        for (int i = 0; i < frames; ++i) {
            const float l = left[i];
            const float r = right[i];
            left[i] = l * a + r * c;
            right[i] = l * b + r * d;
        }
        return;
    }
    const int leftSwitch = leftChanged ? ZeroCrossing(left, frames) : frames;
    const int rightSwitch = rightChanged ? ZeroCrossing(right, frames) : frames;
    for (int i = 0; i < frames; ++i) {
        const float l = left[i];
        const float r = right[i];
        const bool lt = i >= leftSwitch && leftChanged;
        const bool rt = i >= rightSwitch && rightChanged;
        left[i] = lt ? l * m->targetA + r * m->targetC : l * m->currentA + r * m->currentC;
        right[i] = rt ? l * m->targetB + r * m->targetD : l * m->currentB + r * m->currentD;
    }
    if (leftChanged && leftSwitch < frames) {
        m->currentA = m->targetA;
        m->currentC = m->targetC;
    }
    if (rightChanged && rightSwitch < frames) {
        m->currentB = m->targetB;
        m->currentD = m->targetD;
    }
}

void SetMergePasteLevels(int left, int right)
{
    if (left >= 0 && left <= 255)
        g_mergeGains[0] = static_cast<float>(FaderPositionToGain(left));
    if (right >= 0 && right <= 255)
        g_mergeGains[1] = static_cast<float>(FaderPositionToGain(right));
}

void GetMergePasteLevels(int* left, int* right)
{
    if (left)
        *left = SmallestPositionReaching(g_mergeGains[0]);
    if (right)
        *right = SmallestPositionReaching(g_mergeGains[1]);
}

float MergePasteGain(int channel)
{
    return g_mergeGains[channel & 1];
}

void SetMergePastePreviewSeconds(int seconds)
{
    g_mergePreviewSeconds = seconds;
}

int GetMergePastePreviewSeconds()
{
    return g_mergePreviewSeconds;
}

int ApplyMasterFaderAndMeter(float* interleaved, int frames, const QVTFADERPANPOTMULDIVSTRUCT* gains,
                             TRANSSTRUCT* ring)
{
    if (frames <= 0)
        return 1;
    char* bytes = reinterpret_cast<char*>(interleaved);
    FaderPanpotAndCopyMemory32(2, bytes, bytes, 1, frames * 8, gains);
    MeterAndCopyMemory32(2, bytes, bytes, 1, frames * 8, ring);
    return 1;
}
