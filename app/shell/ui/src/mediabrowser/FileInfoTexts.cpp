#include "shellui/FileInfoTexts.h"

#include "shellui/ResourceText.h"

#include "winui/CString.h"

#include "resource_mediabrowser.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

namespace {

template <typename... Args>
std::string Print(const std::string& format, Args... args)
{
    char text[260];
    std::snprintf(text, sizeof text, format.c_str(), args...);
    return text;
}

const char* ChannelWord(int channels)
{
    return channels == 1 ? "MONO" : "STEREO";
}

// "about" and the length in hours, minutes and seconds; exact shows the
// seconds without a fraction.
std::string DurationText(double seconds, long long whole, bool exact)
{
    const long long h = whole / 3600;
    const long long m = whole % 3600 / 60;
    std::string text = LoadResourceText(IDS_DURATION_ABOUT).substr(0, 7);
    if (h != 0)
        text += Print(LoadResourceText(IDS_DURATION_HOURS), static_cast<int>(h));
    if (m != 0)
        text += Print(LoadResourceText(IDS_DURATION_MINUTES), static_cast<int>(m));
    const double rest = seconds - static_cast<double>(h * 3600 + m * 60);
    if (h != 0 || m != 0 || exact)
        text += Print(LoadResourceText(IDS_DURATION_SECONDS), static_cast<int>(rest));
    else
        text += Print(LoadResourceText(IDS_DURATION_FRACTION_SECONDS), rest);
    return text;
}

std::string DurationText(double seconds)
{
    const auto whole = static_cast<long long>(seconds);
    const double rest = seconds - static_cast<double>(whole / 3600 * 3600 + whole % 3600 / 60 * 60);
    return DurationText(seconds, whole, rest - std::floor(rest) < 0.01);
}

} // namespace

std::string FormatMp3InfoText(const MP3FileInfo& info)
{
    std::string text = Print("MPEG-%d ", info.version);
    text += info.bitRate >= 1 ? Print("%3dKbps ", info.bitRate) : std::string("VBR ");
    text += Print("%5dHz %s ", info.samplingRate, ChannelWord(info.channels));
    return text + DurationText(info.seconds);
}

std::string FormatOggInfoText(const OggVorbisInfo& info)
{
    const double seconds = info.samplingRate ? static_cast<double>(info.totalSamples) / info.samplingRate : 0.0;
    const double bits = static_cast<double>(static_cast<std::int64_t>(info.fileSize) * 8);
    const int average = seconds > 0 ? static_cast<int>(bits / seconds / 1000.0 + 0.5) : 0;
    return Print("Ave.%3dkbps ", average) + Print("%5dHz %s ", info.samplingRate, ChannelWord(info.channels)) +
           DurationText(seconds);
}

std::string FormatAacInfoText(const std::string& path, int channels, int rate, double seconds)
{
    const std::size_t dot = path.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    const char* container = strcasecmp(extension.c_str(), ".3gp") == 0   ? "3GP"
                            : strcasecmp(extension.c_str(), ".3g2") == 0 ? "3GP2"
                                                                          : "AAC";
    return Print("%s %5dHz %s ", container, rate, ChannelWord(channels)) + DurationText(seconds);
}

std::string FormatFlacInfoText(const FLACStreamInfo& info)
{
    const double seconds = info.sampleRate ? static_cast<double>(info.totalSamples) / info.sampleRate : 0.0;
    return Print("%2dbit %5dHz %s ", info.bitsPerSample, static_cast<int>(info.sampleRate),
                 ChannelWord(info.channels)) +
           DurationText(seconds);
}

std::string FormatDsdInfoText(const DSD_INFO& info)
{
    const int tenthsOfMhz = info.sampleRate / 100000;
    const double seconds = info.sampleRate ? static_cast<double>(info.sampleCount) / info.sampleRate : 0.0;
    return Print("%2dbit %d.%dMHz %s ", info.bitsPerSample, tenthsOfMhz / 10, tenthsOfMhz % 10,
                 ChannelWord(info.channels)) +
           DurationText(seconds);
}

std::string FormatPcmInfoText(int channels, int rate, int bits, std::int64_t frames)
{
    if (rate == 0)
        return {};
    const std::int64_t whole = frames / rate;
    const double seconds = static_cast<double>(frames) / rate;
    return Print("%2dbit %5dHz %s ", bits, rate, ChannelWord(channels)) +
           DurationText(seconds, whole, whole * rate == frames);
}
