#include "editor/TimeText.h"

#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kTiny = 2.220446049250313e-16; // 2^-52

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Printf(const char* format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return std::string(buffer, length < 0 ? 0 : static_cast<std::size_t>(length));
}

// Hundredths of a millisecond from a milliseconds text ("480.00" -> 48000).
long Hundredths(const std::string& milliseconds)
{
    std::string digits;
    for (const char c : milliseconds)
        if (c != '.')
            digits += c;
    return std::atol(digits.c_str());
}

} // namespace

void SplitMinSecMs(std::int64_t frames, int rate, std::string& minutes, std::string& seconds,
                   std::string& milliseconds)
{
    const double ms = rate > 0 ? static_cast<double>(frames) * 1000.0 / rate : 0.0;
    const auto wholeMs = static_cast<std::int64_t>(ms);
    std::int64_t wholeSeconds = wholeMs / 1000;
    double rest = ms - static_cast<double>(wholeSeconds) * 1000.0;
    std::string restText = Printf("%04.2f", rest);
    // 999.995 and above print as "1000.00": that is the next second.
    if (std::strtod(restText.c_str(), nullptr) >= 1000.0) {
        ++wholeSeconds;
        rest = 0.0;
        restText = Printf("%04.2f", rest);
    }
    const std::int64_t min = wholeSeconds / 60;
    const std::int64_t sec = wholeSeconds - min * 60;

    minutes = min > 0 ? Printf("%d", static_cast<int>(min)) : std::string();
    seconds = (min > 0 || sec > 0) ? Printf("%02d", static_cast<int>(sec)) : std::string();
    if (!minutes.empty() || !seconds.empty())
        while (restText.size() < 6)
            restText.insert(0, "0");
    milliseconds = restText;
}

void FormatMinSecMs(std::int64_t frames, int rate, std::string& text)
{
    std::string minutes, seconds, milliseconds;
    SplitMinSecMs(frames, rate, minutes, seconds, milliseconds);
    text.clear();
    if (!minutes.empty())
        text += minutes + "m";
    if (!seconds.empty())
        text += seconds + "s";
    text += milliseconds + "ms";
}

void FormatMinSecMsLength(std::int64_t start, std::int64_t end, int rate, std::string& text)
{
    if (start == end) {
        text = "0.00ms";
        return;
    }
    std::string m1, s1, ms1, m2, s2, ms2;
    SplitMinSecMs(start, rate, m1, s1, ms1);
    SplitMinSecMs(end, rate, m2, s2, ms2);
    long startMinutes = std::atol(m1.c_str()), endMinutes = std::atol(m2.c_str());
    long startSeconds = std::atol(s1.c_str()), endSeconds = std::atol(s2.c_str());
    const long startHundredths = Hundredths(ms1), endHundredths = Hundredths(ms2);

    long hundredths = endHundredths - startHundredths;
    if (endHundredths < startHundredths) {
        hundredths += 100000;
        if (--endSeconds < 0) {
            endSeconds = 59;
            --endMinutes;
        }
    }
    if (endSeconds < startSeconds) {
        endSeconds += 60;
        --endMinutes;
    }
    const long seconds = endSeconds - startSeconds;
    const long minutes = endMinutes - startMinutes;

    text.clear();
    if (minutes > 0)
        text += Printf("%ldm", minutes);
    const bool showSeconds = minutes > 0 || seconds > 0;
    if (showSeconds)
        text += Printf("%02lds", seconds);
    std::string digits = Printf(showSeconds ? "%05ld" : "%03ld", hundredths);
    digits.insert(digits.size() - 2, ".");
    text += digits + "ms";
}

void FormatBeatLength(int bars, int beats, int ticks, std::string& text)
{
    text.clear();
    if (bars > 0)
        text += Printf("%d.", bars);
    if (bars > 0 || beats > 0)
        text += Printf("%02d.", beats);
    text += Printf("%03d", ticks);
}

void FormatRulerTime(double seconds, std::string& text)
{
    text.clear();
    if (seconds <= kTiny) {
        text = "0";
        return;
    }
    const double ms = seconds * 1000.0;
    const long wholeSeconds = static_cast<long>(ms) / 1000;
    const double rest = ms - static_cast<double>(wholeSeconds) * 1000.0;
    const long min = wholeSeconds / 60;
    const long sec = wholeSeconds - 60 * min;
    if (min > 0)
        text += Printf("%ldm", min);
    if (sec > 0 || (min > 0 && rest > kTiny))
        text += Printf("%lds", sec);
    if (rest > kTiny) {
        const long wholeMs = static_cast<long>(rest);
        if (wholeMs * 100 == static_cast<long>(rest * 100.0))
            text += Printf("%ldms", wholeMs);
        else
            text += Printf("%4.2fms", rest);
    }
}

void FormatPositionText(std::int64_t frame, int rate, bool samples, std::uint32_t dsdFactor, std::string& text)
{
    if (samples) {
        const std::int64_t shown = dsdFactor > 1 ? frame * static_cast<std::int64_t>(dsdFactor) : frame;
        text = Printf("%" PRId64, shown);
        return;
    }
    const double ms = rate > 0 ? static_cast<double>(frame) * 1000.0 / rate : 0.0;
    const long wholeSeconds = static_cast<long>(ms) / 1000;
    const double rest = ms - 1000.0 * static_cast<double>(wholeSeconds);
    const long min = wholeSeconds / 60;
    const long sec = wholeSeconds - 60 * min;
    if (min != 0)
        text = Printf("%ldm%lds%4.2fms", min, sec, rest);
    else if (sec != 0)
        text = Printf("%lds%4.2fms", sec, rest);
    else
        text = Printf("%4.2fms", rest);
}

void FormatZoomText(double framesPerPixel, std::string& text)
{
    if (framesPerPixel >= 1.0)
        text = Printf("x 1 : %ld", static_cast<long>(framesPerPixel));
    else if (framesPerPixel > 0.0)
        text = Printf("x %d : 1", static_cast<int>(std::lround(1.0 / framesPerPixel)));
    else
        text.clear();
}

int FormatRulerLabel(char (&buffer)[30], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return length < static_cast<int>(sizeof buffer) ? length : static_cast<int>(sizeof buffer) - 1;
}
