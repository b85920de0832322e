#include "shellui/AudioFileProbe.h"

#include "shellui/FileInfoLog.h"
#include "shellui/FileInfoTexts.h"
#include "shellui/ResourceText.h"

#include "MediaDecode/MediaDecode.h"
#include "VxWaveCore/MovieImport.h"
#include "VxWaveCore/WaveFile.h"
#include "document/AudioFiles.h"
#include "document/CompressedWaveConversion.h"
#include "document/FileKinds.h"
#include "document/WaveHeaderReaders.h"

#include "resource_audio_open.h"

#include <vector>

namespace {

bool ReadAu(const std::string& path, AudioProbe& probe)
{
    CAuFile file;
    if (!file.Open(path.c_str(), "rb") || !file.ReadHeader())
        return false;
    probe.rate = static_cast<DWORD>(file.Rate());
    probe.channels = static_cast<WORD>(file.Channels());
    probe.bits = file.FormatCode() == AUDIOFMT_LINEAR16 ? 16 : 8;
    probe.frames = static_cast<std::uint64_t>(file.GetFrameCount());
    return true;
}

bool ReadAiff(const std::string& path, AudioProbe& probe)
{
    CAiffFile file;
    if (!file.Open(path.c_str(), "rb") || !file.ReadHeader())
        return false;
    probe.rate = static_cast<DWORD>(file.Rate());
    probe.channels = static_cast<WORD>(file.Channels());
    switch (file.FormatCode()) {
    case AUDIOFMT_LINEAR8: probe.bits = 8; break;
    case AUDIOFMT_LINEAR16: probe.bits = 16; break;
    case AUDIOFMT_LINEAR24: probe.bits = 24; break;
    case AUDIOFMT_LINEAR32: probe.bits = 32; break;
    default: break;
    }
    probe.frames = static_cast<std::uint64_t>(file.GetFrameCount());
    return true;
}

bool ReadWave(const std::string& path, AudioProbe& probe)
{
    std::int64_t frames = 0, position = 0;
    WORD tag = 0;
    DWORD code = 0;
    if (GetWaveAttr_D(path.c_str(), &probe.rate, &probe.channels, &probe.bits, &frames, &position, &tag, &code) != 2)
        return false;
    probe.frames = static_cast<std::uint64_t>(frames);
    return true;
}

bool ReadAdpcm(const std::string& path, int kind, bool convert, const std::string& workFile, AudioProbe& probe)
{
    if (convert)
        return !workFile.empty() && ConvertWaveToPcmFile(workFile.c_str(), path.c_str(), AdpcmFormatTag(kind)) &&
               ReadWave(workFile, probe);
    WAVEFORMATEX format{};
    std::uint64_t frames = 0, dataSize = 0, dataOffset = 0;
    if (!ReadWaveHeader64(path.c_str(), &format, &frames, &dataSize, &dataOffset))
        return false;
    probe.rate = format.nSamplesPerSec;
    probe.channels = format.nChannels;
    probe.bits = format.wBitsPerSample;
    probe.frames = frames;
    return true;
}

std::string Text(UINT id)
{
    return LoadResourceText(id);
}

AudioDescription DescribeMovie(const std::string& path, AudioProbe& probe, bool wmaAvailable)
{
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    std::vector<char> log(FileInfoLogPath().begin(), FileInfoLogPath().end());
    log.push_back('\0');
    WriteFileInfoLog("\r\nFILE INFO 1");
    if (vdIsDRM(name.data(), log.data())) {
        WriteFileInfoLog("\r\nFILE INFO 2");
        WriteFileInfoLog("\r\nFILE INFO 3");
        WriteFileInfoLog("\r\nFILE INFO 4 DRM");
        return {Text(IDS_OPEN_PROTECTED), false};
    }
    WriteFileInfoLog("\r\nFILE INFO 5");
    WAVEFORMATEX format{};
    std::int64_t duration = 0;
    if (!GetWaveFormatInMovieFile(name.data(), &format, &duration, log.data())) {
        WriteFileInfoLog("\r\nFILE INFO 7");
        WriteFileInfoLog("\r\nFILE INFO 8");
        const std::string text = Text(IDS_OPEN_UNREADABLE);
        WriteFileInfoLog("\r\nFILE INFO 9 [%s]", text.c_str());
        return {text, false};
    }
    probe.rate = format.nSamplesPerSec;
    probe.channels = format.nChannels;
    probe.bits = format.wBitsPerSample;
    probe.frames = static_cast<std::uint64_t>(static_cast<std::int64_t>(probe.rate) * duration / 10000000);
    WriteFileInfoLog("\r\nFILE INFO 6 SAMPLE %5d CH %d BITS %2d MAX %lld", static_cast<int>(probe.rate),
                     probe.channels, probe.bits, static_cast<long long>(probe.frames));
    WriteFileInfoLog("\r\nFILE INFO 9");
    const std::string text = FormatPcmInfoText(probe.channels, static_cast<int>(probe.rate), probe.bits,
                                               static_cast<std::int64_t>(probe.frames));
    WriteFileInfoLog("\r\nFILE INFO 10 [%s]", text.c_str());
    WriteFileInfoLog("\r\nFILE INFO 11");
    if (wmaAvailable) {
        WriteFileInfoLog("\r\nFILE INFO 14");
        return {text, true};
    }
    WriteFileInfoLog("\r\nFILE INFO 12");
    WriteFileInfoLog("\r\nFILE INFO 13 NOT AVAILABLE");
    return {text, false};
}

} // namespace

bool IsAdpcmFamily(int kind)
{
    return kind == EDFILE_MSADPCM || kind == EDFILE_G726 || kind == EDFILE_G721 || kind == EDFILE_IMAADPCM ||
           kind == EDFILE_MULAW || kind == EDFILE_ALAW;
}

WORD AdpcmFormatTag(int kind)
{
    switch (kind) {
    case EDFILE_MSADPCM: return 2;
    case EDFILE_G726: return 100;
    case EDFILE_G721: return 64;
    case EDFILE_IMAADPCM: return 17;
    case EDFILE_MULAW: return 7;
    case EDFILE_ALAW: return 6;
    default: return 0;
    }
}

AudioProbe ProbeAudioFile(const std::string& path, bool convert, const std::string& workFile)
{
    AudioProbe probe;
    if (path.empty())
        return probe;
    const int kind = DetectEditorFileKind(path.c_str(), nullptr);
    bool read = false;
    switch (kind) {
    case EDFILE_AU: read = ReadAu(path, probe); break;
    case EDFILE_AIFF: read = ReadAiff(path, probe); break;
    case EDFILE_WAVE:
    case EDFILE_FLOAT: read = ReadWave(path, probe); break;
    case EDFILE_MP3:
    case EDFILE_WMA:
    case EDFILE_OGG:
    case EDFILE_M4A:
    case EDFILE_3GP:
    case EDFILE_3G2:
    case EDFILE_ATRAC:
    case EDFILE_FLAC:
    case EDFILE_DSF:
    case EDFILE_DSDIFF:
    case EDFILE_WSD: read = true; break;
    default: read = IsAdpcmFamily(kind) && ReadAdpcm(path, kind, convert, workFile, probe); break;
    }
    probe.kind = read ? kind : -1;
    return probe;
}

AudioDescription DescribeAudioFile(const std::string& path, AudioProbe& probe, bool wmaAvailable)
{
    switch (probe.kind) {
    case EDFILE_MP3: {
        MP3FileInfo info{};
        if (!IsMP3File(path.c_str(), &info))
            return {Text(IDS_OPEN_UNREADABLE), false};
        return {FormatMp3InfoText(info), wmaAvailable};
    }
    case EDFILE_WMA:
        return DescribeMovie(path, probe, wmaAvailable);
    case EDFILE_OGG: {
        OggVorbisInfo info{};
        if (!IsOggVorbis(path.c_str(), &info))
            return {Text(IDS_OPEN_UNREADABLE), false};
        return {FormatOggInfoText(info), false};
    }
    case EDFILE_M4A:
    case EDFILE_3GP:
    case EDFILE_3G2: {
        int codec = 0, channels = 0, rate = 0;
        double seconds = 0;
        // An unreadable stream says so rather than a made-up format.
        if (get_3gpp(path.c_str(), &codec, &channels, &rate, &seconds) != 0 || rate <= 0)
            return {Text(IDS_OPEN_UNREADABLE), false};
        return {FormatAacInfoText(path, channels, rate, seconds), true};
    }
    case EDFILE_FLAC: {
        FLACStreamInfo info{};
        if (!FLAC_IsFLAC(path.c_str(), &info) || info.sampleRate == 0)
            return {Text(IDS_OPEN_UNREADABLE), false};
        return {FormatFlacInfoText(info), false};
    }
    case EDFILE_DSF:
    case EDFILE_DSDIFF:
    case EDFILE_WSD: {
        DSD_INFO info{};
        if (DSDInfo(path.c_str(), &info) != 0)
            return {Text(IDS_OPEN_UNREADABLE), false};
        return {FormatDsdInfoText(info), false};
    }
    default:
        return {FormatPcmInfoText(probe.channels, static_cast<int>(probe.rate), probe.bits,
                                  static_cast<std::int64_t>(probe.frames)),
                true};
    }
}
