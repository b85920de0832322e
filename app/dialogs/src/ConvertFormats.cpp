#include "dialogs/ConvertFormats.h"

#include "VxWaveCore/WindowsMediaRuntime.h"

namespace {

constexpr ConvertFormat kFormats[] = {
    {CONVERT_WAV, "WAV (*.wav)", ".wav"},
    {CONVERT_QRW, "Quorlen File(*.qrw)", ".qrw"},
    {CONVERT_WMA, "Windows Media Audio(*.wma)", ".wma"},
    {CONVERT_MP3, "MP3 (*.mp3)", ".mp3"},
    {CONVERT_AAC, "AAC (*.m4a)", ".m4a"},
    {CONVERT_FLAC, "FLAC (*.flac)", ".flac"},
    {CONVERT_3GP, "3GP (*.3gp)", ".3gp"},
    {CONVERT_3G2, "3GP2 (*.3g2)", ".3g2"},
    {CONVERT_OGG, "Ogg Vorbis (*.ogg)", ".ogg"},
    {CONVERT_AU, "NeXT/Sun (*.au; *.snd)", ".au"},
    {CONVERT_AIFF, "AIFF (*.aif; *.aiff)", ".aif"},
    {CONVERT_DSF, "DSD Audio (*.dsf)", ".dsf"},
    {CONVERT_DFF, "DSD Audio (*.dff)", ".dff"},
    {CONVERT_WSD, "DSD Audio (*.wsd)", ".wsd"},
};

} // namespace

std::vector<ConvertFormat> ConvertFormatList(bool withWindowsMedia)
{
    std::vector<ConvertFormat> list;
    for (const ConvertFormat& format : kFormats)
        if (withWindowsMedia || format.code != CONVERT_WMA)
            list.push_back(format);
    return list;
}

std::vector<ConvertFormat> ConvertFormatList()
{
    return ConvertFormatList(wvIsWMAAvailable() != 0);
}

std::string GetConvertFormatName(int code)
{
    for (const ConvertFormat& format : ConvertFormatList())
        if (format.code == code)
            return format.listText;
    return {};
}

std::string ConvertFormatExtension(int code)
{
    for (const ConvertFormat& format : kFormats)
        if (format.code == code)
            return format.extension;
    return ".wav";
}
