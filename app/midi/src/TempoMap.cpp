#include "midi/TempoMap.h"

#include "midi/MeasureLength.h"
#include "midi/TrackContainers.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {
// The tempo records of track 3 as (tick, tempo), in order.
std::vector<std::pair<int32_t, int>> TempoRecords(TrackContainers& container)
{
    std::vector<std::pair<int32_t, int>> tempos;
    SongTrack* track = container.Track(SongTracks::kTempo);
    int32_t tick = 0;
    for (int i = 0; track && i < track->count(); ++i) {
        const SongEventRecord& record = track->records()[i];
        if (record.kind() == kEventTempo)
            tempos.emplace_back(tick, record.U16(4));
        tick += record.step();
    }
    return tempos;
}

double MsPerTick(int tempo, int percent)
{
    const double scaled = tempo * static_cast<double>(percent) / 100.0;
    return scaled > 0 ? 12500.0 / scaled : 0.0;
}

// Walks the tempo segments between two ticks; whole truncates every segment.
double Span(int32_t from, int32_t to, int percent, TrackContainers& container, bool whole)
{
    if (from == to)
        return 0;
    if (to < from)
        return -Span(to, from, percent, container, whole);
    const auto tempos = TempoRecords(container);
    int tempo = kDefaultTempo;
    size_t next = 0;
    while (next < tempos.size() && tempos[next].first <= from)
        tempo = tempos[next++].second;
    double total = 0;
    int32_t current = from;
    for (; next < tempos.size() && tempos[next].first < to; ++next) {
        const double segment = (tempos[next].first - current) * MsPerTick(tempo, percent);
        total += whole ? std::trunc(segment) : segment;
        current = tempos[next].first;
        tempo = tempos[next].second;
    }
    const double last = (to - current) * MsPerTick(tempo, percent);
    return total + (whole ? std::trunc(last) : last);
}
} // namespace

int TempoAt(int32_t tick, TrackContainers& container, int* index)
{
    if (tick < 0)
        tick = 0;
    SongTrack* track = container.Track(SongTracks::kTempo);
    int tempo = kDefaultTempo, found = -1;
    int32_t at = 0;
    for (int i = 0; track && i < track->count() && at <= tick; ++i) {
        const SongEventRecord& record = track->records()[i];
        if (record.kind() == kEventTempo) {
            tempo = record.U16(4);
            found = i;
        }
        at += record.step();
    }
    if (index)
        *index = found;
    return tempo;
}

int32_t TicksToMilliseconds(int32_t fromTick, int32_t toTick, int percent, TrackContainers& container)
{
    return static_cast<int32_t>(Span(fromTick, toTick, percent, container, true));
}

double TickSpanToMilliseconds(int32_t fromTick, int32_t toTick, int percent, TrackContainers& container)
{
    return Span(fromTick, toTick, percent, container, false);
}

double AddMillisecondsToTick(int32_t fromTick, double milliseconds, int percent, TrackContainers& container)
{
    const auto tempos = TempoRecords(container);
    int tempo = kDefaultTempo;
    size_t next = 0;
    while (next < tempos.size() && tempos[next].first <= fromTick)
        tempo = tempos[next++].second;
    double current = fromTick;
    double left = milliseconds;
    for (;;) {
        const double perTick = MsPerTick(tempo, percent);
        const double end = perTick > 0 ? current + left / perTick : current;
        if (next >= tempos.size() || tempos[next].first >= end)
            return end;
        left -= (tempos[next].first - current) * perTick;
        current = tempos[next].first;
        tempo = tempos[next++].second;
    }
}

int32_t MillisecondsToTicks(int32_t fromTick, int32_t milliseconds, int percent, TrackContainers& container)
{
    const auto tempos = TempoRecords(container);
    int tempo = kDefaultTempo;
    size_t next = 0;
    while (next < tempos.size() && tempos[next].first <= fromTick)
        tempo = tempos[next++].second;
    int64_t current = fromTick;
    int64_t left = milliseconds;
    for (;;) {
        const int64_t scaled = static_cast<int64_t>(percent) * tempo / 100;
        const int64_t end = current + left * scaled / 12500;
        if (next >= tempos.size() || tempos[next].first >= end || scaled <= 0)
            return static_cast<int32_t>(end);
        left -= TicksToMilliseconds(static_cast<int32_t>(current), tempos[next].first, percent, container);
        current = tempos[next].first;
        tempo = tempos[next++].second;
    }
}

double MeasureDuration(int measureIndex, TrackContainers& container)
{
    const int32_t start = container.GetMeasureStartTick(measureIndex + 1);
    const uint8_t signature = container.GetMeasureSignature(measureIndex + 1);
    return TickSpanToMilliseconds(start, start + PlayerMeasureTicks(signature), 100, container);
}

double SongPositionToMilliseconds(int measure, int32_t tick, TrackContainers& container)
{
    double total = 0;
    for (int position = 1; position < measure; ++position) {
        int played = position, repeats = 0;
        container.PlayOrderMeasure(position, &played, &repeats);
        total += MeasureDuration(played - 1, container);
    }
    int played = measure, repeats = 0;
    container.PlayOrderMeasure(measure, &played, &repeats);
    return total + TicksToMilliseconds(container.GetMeasureStartTick(played), tick, 100, container);
}
