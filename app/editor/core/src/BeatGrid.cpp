#include "editor/BeatGrid.h"

#include <atomic>
#include <cmath>
#include <cstdint>

namespace {

std::atomic<std::uint16_t> g_currentTempo{12000};

// An origin read from a file may lie anywhere: keep the counts, and the
// differences of two of them, in int range.
int ClampCount(double value)
{
    constexpr double kLimit = 1e9;
    if (value <= -kLimit)
        return static_cast<int>(-kLimit);
    if (value >= kLimit)
        return static_cast<int>(kLimit);
    return static_cast<int>(value);
}

} // namespace

std::uint16_t GetCurrentTempo()
{
    return g_currentTempo.load();
}

void SetCurrentTempo(std::uint16_t tempo)
{
    g_currentTempo.store(tempo);
}

void BeatInfo::Set(std::uint8_t meterByte, std::uint16_t tempoValue, std::int64_t originFrame)
{
    valid = 1;
    meter = meterByte;
    tempo = tempoValue;
    origin = originFrame;
    SetCurrentTempo(tempoValue);
}

BOOL BeatInfo::Get(std::uint8_t* meterByte, std::uint16_t* tempoValue, std::int64_t* originFrame) const
{
    if (!valid)
        return FALSE;
    if (meterByte)
        *meterByte = meter;
    if (tempoValue)
        *tempoValue = tempo;
    if (originFrame)
        *originFrame = origin;
    return TRUE;
}

void BeatInfo::FrameToBeatPosition(int rate, std::int64_t frame, int* measure, int* beat, int* tick) const
{
    const int perMeasure = BeatsPerMeasure();
    const int unit = BeatUnit();
    const double framesPerBeat = static_cast<double>(rate) * 60.0 / (tempo / 100.0) * 4.0 / unit;
    int m = 0, b = 0, t = 0;
    // A grid without rate or tempo has every frame on its origin.
    if (framesPerBeat > 0.0 && std::isfinite(framesPerBeat)) {
        double d = static_cast<double>(frame) - static_cast<double>(origin);
        const double e = d / framesPerBeat;
        m = ClampCount(std::floor(e / perMeasure));
        const int k = ClampCount(std::floor(e));
        b = k % perMeasure;
        d = std::fmod(d, framesPerBeat);
        t = ClampCount(std::floor(TicksPerBeat() * d / framesPerBeat));
    }
    const bool negative = m < 0 || b < 0 || t < 0;
    if (measure)
        *measure = negative ? m : m + 1;
    if (beat)
        *beat = (negative && b != 0) ? b + perMeasure + 1 : b + 1;
    if (tick)
        *tick = (negative && t != 0) ? t + TicksPerBeat() : t;
}

int BeatInfo::BeatDistance(int rate, std::int64_t a, std::int64_t b, int* measures, int* beats, int* ticks) const
{
    int m1 = 0, b1 = 0, t1 = 0, m2 = 0, b2 = 0, t2 = 0;
    FrameToBeatPosition(rate, a, &m1, &b1, &t1);
    FrameToBeatPosition(rate, b, &m2, &b2, &t2);
    const int perMeasure = BeatsPerMeasure();
    if (t2 < t1) {
        t2 += TicksPerBeat();
        if (--b2 < 0) {
            b2 += perMeasure;
            --m2;
        }
    }
    const int tickCount = t2 - t1;
    if (b2 < b1) {
        b2 += perMeasure;
        --m2;
    }
    if (measures)
        *measures = m2 - m1;
    if (beats)
        *beats = b2 - b1;
    if (ticks)
        *ticks = tickCount;
    return m2 - m1;
}

int AcidDialogType(int recordType, std::int64_t lengthFrames, int rate)
{
    if (recordType != 0)
        return recordType;
    const std::int64_t wholeSeconds = rate > 0 ? lengthFrames / rate : 0;
    return wholeSeconds < 30 ? 1 : 3;
}
