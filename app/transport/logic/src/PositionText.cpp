#include "transport/PositionText.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

std::string Last(const std::string& text, std::size_t count)
{
    return text.size() > count ? text.substr(text.size() - count) : text;
}

bool Digits(const std::string& text, std::size_t from, std::size_t count)
{
    if (text.size() < from + count)
        return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

int Digit(const std::string& text, std::size_t at)
{
    return text[at] - '0';
}

} // namespace

PositionTimeText FormatPositionTime(std::int64_t frames, int sampleRate)
{
    const double t = sampleRate > 0 ? static_cast<double>(frames) * 1000.0 / sampleRate : 0.0;
    const auto whole = static_cast<std::int64_t>(t);
    const std::int64_t minutes = whole / 60000;
    const std::int64_t seconds = whole / 1000 - 60 * minutes;
    const double ms = t - 1000.0 * static_cast<double>(whole / 1000);
    PositionTimeText out;
    char buffer[64];
    if (minutes != 0) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(minutes));
        out.minutes = buffer;
    }
    if (minutes != 0 || seconds != 0) {
        std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(seconds));
        out.seconds = buffer;
        std::snprintf(buffer, sizeof buffer, "%06.2f", ms);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04.2f", ms);
    }
    out.milliseconds = buffer;
    return out;
}

std::string TimeEntryText(std::int64_t frames, int sampleRate)
{
    const double t = sampleRate > 0 ? static_cast<double>(frames) * 1000.0 / sampleRate : 0.0;
    const auto whole = static_cast<std::int64_t>(t);
    const std::int64_t minutes = whole / 60000;
    const std::int64_t seconds = whole / 1000 - 60 * minutes;
    const double ms = t - 1000.0 * static_cast<double>(whole / 1000);
    char m[32], s[32], f[32];
    std::snprintf(m, sizeof m, "%09lld", static_cast<long long>(minutes));
    std::snprintf(s, sizeof s, "%02lld", static_cast<long long>(seconds));
    std::snprintf(f, sizeof f, "%06.2f", ms);
    return Last(m, 4) + "m" + s + "s" + f + "ms";
}

bool ParseTimeEntry(const std::string& text, int sampleRate, std::int64_t* frame)
{
    if (!Digits(text, 0, 4) || !Digits(text, 5, 2) || !Digits(text, 8, 3) || !Digits(text, 12, 2))
        return false;
    const int minutes = Digit(text, 0) * 1000 + Digit(text, 1) * 100 + Digit(text, 2) * 10 + Digit(text, 3);
    const int seconds = Digit(text, 5) * 10 + Digit(text, 6);
    const double ms = 100.0 * Digit(text, 8) + 10.0 * Digit(text, 9) + Digit(text, 10) + 0.1 * Digit(text, 12) +
                      0.01 * Digit(text, 13);
    *frame = static_cast<std::int64_t>(sampleRate * (60.0 * minutes + seconds + 0.001 * ms) + 0.5);
    return true;
}

std::string SampleEntryText(std::int64_t position)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%015lld", static_cast<long long>(position));
    return Last(buffer, 13);
}

bool ParseSampleEntry(const std::string& text, std::int64_t* value)
{
    if (!Digits(text, 0, 13))
        return false;
    std::int64_t v = 0;
    for (std::size_t i = 0; i < 13; ++i)
        v = v * 10 + Digit(text, i);
    *value = v;
    return true;
}

std::string BeatEntryText(int bar, int beat, int tick)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", bar);
    std::string barText = buffer;
    if (barText.size() > 6)
        barText = bar < 0 ? "-" + Last(barText, 5) : Last(barText, 6);
    barText.insert(0, 6 - barText.size(), '0');
    std::snprintf(buffer, sizeof buffer, ".%02d.%03d", beat, tick);
    return barText + buffer;
}

bool ParseBeatEntry(const std::string& text, const BeatEntrySettings& settings, int sampleRate, std::int64_t* frame)
{
    if (text.size() < 13)
        return false;
    for (std::size_t i = 0; i < 5; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != '-')
            return false;
    if (!Digits(text, 5, 1) || !Digits(text, 7, 2) || !Digits(text, 10, 3))
        return false;
    if (settings.tempo == 0 || sampleRate <= 0)
        return false;
    std::int64_t bar = 0, place = 1;
    bool negative = false;
    for (int i = 5; i >= 0; --i, place *= 10) {
        if (text[static_cast<std::size_t>(i)] == '-')
            negative = true;
        else
            bar += place * Digit(text, static_cast<std::size_t>(i));
    }
    if (negative)
        bar = -bar;
    const int beat = Digit(text, 7) * 10 + Digit(text, 8);
    const int tick = Digit(text, 10) * 100 + Digit(text, 11) * 10 + Digit(text, 12);
    const int beatsPerBar = (settings.timeSignature >> 4) + 1;
    const int beatUnit = (settings.timeSignature & 0x0F) + 1;
    const double w = sampleRate * 60.0 / (settings.tempo / 100.0) * 4.0 / beatUnit;
    const double b = beat > 0 ? beat - 1 : beat;
    const double a = static_cast<double>(bar > 0 ? bar - 1 : bar);
    *frame = static_cast<std::int64_t>(std::ceil(tick * w * beatUnit / 1920.0 + b * w + a * beatsPerBar * w)) +
             settings.origin;
    return true;
}
