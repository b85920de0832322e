#include "editorviews/InfoLine.h"

#include "editor/TimeText.h"

#include <cstdio>
#include <string>

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args)
{
    const int n = std::snprintf(nullptr, 0, format, args...);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(out.data(), out.size() + 1, format, args...);
    return out;
}

struct BeatPosition {
    int measure = 0, beat = 0, tick = 0;
};

BeatPosition BeatAt(const InfoLineState& s, std::int64_t frame)
{
    BeatPosition p;
    s.beats.FrameToBeatPosition(static_cast<int>(s.rate), frame, &p.measure, &p.beat, &p.tick);
    return p;
}

std::string Time(const InfoLineState& s, std::int64_t frame)
{
    std::string text;
    FormatMinSecMs(frame, static_cast<int>(s.rate), text);
    return text;
}

std::int64_t DsdFactor(const InfoLineState& s)
{
    if (!s.dsd || s.rate == 0)
        return 1;
    return static_cast<std::int64_t>(s.dsdRateDiv16) * 16 / s.rate;
}

std::string FormatPart(const InfoLineState& s)
{
    const char* channels = s.channels == 2 ? "STEREO" : "MONO";
    if (s.dsd) {
        const std::int64_t dsdRate = static_cast<std::int64_t>(s.dsdRateDiv16) * 16;
        return Format("[DSD   %.2fMHz   %s ]", static_cast<double>(dsdRate / 10000) / 100.0, channels);
    }
    return Format("[ %dbit   %ldHz   %s ]", s.bits, static_cast<long>(s.rate), channels);
}

std::string RecordingTime(const InfoLineState& s)
{
    const std::int64_t ms = s.rate ? s.recordedFrames * 1000 / s.rate : 0;
    const std::int64_t seconds = ms / 1000;
    if (seconds >= 60)
        return Format(" [REC : %dm%ds%dms]", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60),
                      static_cast<int>(ms % 1000));
    if (seconds >= 1)
        return Format(" [REC : %ds%dms]", static_cast<int>(seconds), static_cast<int>(ms % 1000));
    return Format(" [REC : %dms]", static_cast<int>(ms));
}

} // namespace

InfoLineTexts BuildInfoLine(const InfoLineState& s, InfoUnit unit)
{
    InfoLineTexts out;
    const std::int64_t factor = DsdFactor(s);
    std::string zoom;
    FormatZoomText(s.framesPerPixel * static_cast<double>(factor), zoom);
    const bool selected = s.selectionStart != -1 && s.selectionEnd != -1;
    std::string selection;
    std::string zoomRange;
    std::string zoomFactor;
    FormatZoomText(s.zoomFramesPerPixel, zoomFactor);
    const std::string format = FormatPart(s);
    switch (unit) {
    case InfoUnit::Beats: {
        const BeatPosition length = BeatAt(s, s.length), cursor = BeatAt(s, s.cursor);
        if (selected) {
            const BeatPosition a = BeatAt(s, s.selectionStart), b = BeatAt(s, s.selectionEnd);
            int bars = 0, beats = 0, ticks = 0;
            s.beats.BeatDistance(static_cast<int>(s.rate), s.selectionStart, s.selectionEnd, &bars, &beats, &ticks);
            std::string distance;
            FormatBeatLength(bars, beats, ticks, distance);
            selection = Format(" %d.%02d.%03d - %d.%02d.%03d  (%s)", a.measure, a.beat, a.tick, b.measure, b.beat,
                               b.tick, distance.c_str());
        }
        out.main = Format("%s   [ %d.%02d.%03d ] : [ > %d.%02d.%03d ]  [ %s ]  [ Select : %s ]  [ %d/%d  BPM %.2f  "
                          "%lld Sample ]",
                          format.c_str(), length.measure, length.beat, length.tick, cursor.measure, cursor.beat,
                          cursor.tick, zoom.c_str(), selection.c_str(), s.beats.BeatsPerMeasure(), s.beats.BeatUnit(),
                          s.beats.tempo / 100.0, static_cast<long long>(s.beats.origin));
        const BeatPosition zs = BeatAt(s, s.zoomStart), ze = BeatAt(s, s.zoomEnd);
        zoomRange = Format("[Zoom : %s  %d.%02d.%03d - %d.%02d.%03d ]", zoomFactor.c_str(), zs.measure, zs.beat,
                           zs.tick, ze.measure, ze.beat, ze.tick);
        const BeatPosition rec = BeatAt(s, s.recordedFrames);
        out.recording = Format(" [REC : %d.%02d.%03d]", rec.measure, rec.beat, rec.tick);
        break;
    }
    case InfoUnit::Samples: {
        if (selected)
            selection = Format(" %lld Sample - %lld Sample  (%lld Sample)",
                               static_cast<long long>(s.selectionStart * factor),
                               static_cast<long long>(s.selectionEnd * factor),
                               static_cast<long long>((s.selectionEnd - s.selectionStart) * factor));
        out.main = Format("%s   [ %lld Sample ] : [ > %lld Sample ]  [ %s ]  [ Select : %s ]", format.c_str(),
                          static_cast<long long>(s.length * factor), static_cast<long long>(s.cursor * factor),
                          zoom.c_str(), selection.c_str());
        zoomRange = Format("[Zoom : %s  %lld Sample - %lld Sample ]", zoomFactor.c_str(),
                           static_cast<long long>(s.zoomStart), static_cast<long long>(s.zoomEnd));
        out.recording = Format(" [REC : %ld Sample]", static_cast<long>(s.recordedFrames));
        break;
    }
    case InfoUnit::Time: {
        if (selected) {
            std::string length;
            FormatMinSecMsLength(s.selectionStart, s.selectionEnd, static_cast<int>(s.rate), length);
            selection = " " + Time(s, s.selectionStart) + " - " + Time(s, s.selectionEnd) + "  (" + length + ")";
        }
        out.main = Format("%s  [ %s ] : [ > %s ]  [ %s ]  [ Select : %s ]", format.c_str(), Time(s, s.length).c_str(),
                          Time(s, s.cursor).c_str(), zoom.c_str(), selection.c_str());
        zoomRange = Format("[Zoom : %s  %s - %s ]", zoomFactor.c_str(), Time(s, s.zoomStart).c_str(),
                           Time(s, s.zoomEnd).c_str());
        out.recording = RecordingTime(s);
        break;
    }
    }
    if (s.hasZoom && !s.recording)
        out.zoom = zoomRange;
    if (!s.recording)
        out.recording.clear();
    return out;
}
