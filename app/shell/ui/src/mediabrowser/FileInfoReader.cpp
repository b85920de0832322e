#include "shellui/FileListModel.h"

#include "shellui/ResourceText.h"
#include "shellui/FileInfoTexts.h"

#include "MediaDecode/MediaDecode.h"
#include "VxWaveCore/WaveFile.h"
#include "document/AcidInfo.h"
#include "document/FileKinds.h"
#include "document/MediaServices.h"
#include "document/WaveHeaderReaders.h"
#include "winui/CString.h"

#include "resource_mediabrowser.h"

#include <array>
#include <cstdio>
#include <strings.h>
#include <sys/stat.h>

namespace {

bool IsOneOf(const std::string& extension, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (strcasecmp(extension.c_str(), name) == 0)
            return true;
    return false;
}

// Two characters per root note; naturals end in a blank. The table's few
// enharmonic spellings keep their places.
std::string NoteName(int root)
{
    static constexpr std::array<const char*, 12> kOctave{"C ", "C#", "D ", "D#", "E ", "F ",
                                                         "F#", "G ", "G#", "A ", "A#", "B "};
    switch (root) {
    case 3: return "Eb";
    case 10: return "Bb";
    case 77:
    case 89: return "E#";
    case 84: return "B#";
    default: return kOctave[static_cast<std::size_t>(root % 12)];
    }
}

std::string LoopInfoText(const std::string& path, std::uint32_t rate, std::int64_t frames)
{
    ACID_WaveInfo acid;
    acid.sampleRate = rate;
    acid.length = frames;
    if (!ReadAcidChunk(path.c_str(), &acid) || (acid.Type() != 2 && acid.Type() != 3))
        return {};
    std::string info;
    char text[64];
    if (acid.Stretch()) {
        std::snprintf(text, sizeof text, " BPM %3.1f", acid.Tempo());
        info += text;
    }
    if (acid.RootValid()) {
        const int root = acid.RootNote();
        std::snprintf(text, sizeof text, "%d", root / 12 - 1);
        info += " " + LoadResourceText(IDS_FILELIST_ROOT) + NoteName(root) + text;
    }
    return info;
}

std::string WaveFormatText(const std::string& path, bool* read, DWORD* rateOut, std::int64_t* framesOut)
{
    char kindExtension[16] = {};
    const int kind = DetectEditorFileKind(path.c_str(), kindExtension);
    *read = false;
    if (kind >= EDFILE_MSADPCM && kind <= EDFILE_IMAADPCM && strcasecmp(path.c_str() + path.size() - 4, ".wav") == 0) {
        WAVEFORMATEX format{};
        std::uint64_t frames = 0, dataSize = 0, dataOffset = 0;
        if (!ReadWaveHeader64(path.c_str(), &format, &frames, &dataSize, &dataOffset))
            return "Not Support Wave";
        *read = true;
        *rateOut = format.nSamplesPerSec;
        *framesOut = static_cast<std::int64_t>(frames);
        return FormatPcmInfoText(format.nChannels, static_cast<int>(format.nSamplesPerSec), format.wBitsPerSample,
                                 static_cast<std::int64_t>(frames));
    }
    DWORD rate = 0;
    WORD channels = 0, bits = 0, tag = 0;
    std::int64_t frames = 0, dataPosition = 0;
    DWORD code = 0;
    switch (GetWaveAttr_D(path.c_str(), &rate, &channels, &bits, &frames, &dataPosition, &tag, &code)) {
    case 2:
        *read = true;
        *rateOut = rate;
        *framesOut = frames;
        return FormatPcmInfoText(channels, static_cast<int>(rate), bits, frames);
    case 3: return "This File is damaged.";
    default: return "Not Support Wave";
    }
}

} // namespace

bool ReadFileInfoTexts(const std::string& path, bool wmaAvailable, std::string* format, std::string* info)
{
    format->clear();
    info->clear();
    // The readers open by name: a named pipe or a device would hold them.
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode))
        return false;
    const std::size_t dot = path.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    if (IsOneOf(extension, {".wav", ".qrw", ".aif", ".aiff", ".au", ".snd"})) {
        bool read = false;
        DWORD rate = 0;
        std::int64_t frames = 0;
        *format = WaveFormatText(path, &read, &rate, &frames);
        *info = LoopInfoText(path, read ? rate : 0xFFFFFFFFu, frames);
        return true;
    }
    if (IsOneOf(extension, {".mp3"})) {
        MP3FileInfo mp3{};
        IsMP3File(path.c_str(), &mp3);
        *format = FormatMp3InfoText(mp3);
        return true;
    }
    if (IsOneOf(extension, {".wma"})) {
        if (!wmaAvailable)
            return false;
        if (vdIsDRM(path.c_str(), 1)) {
            *format = LoadResourceText(path.empty() ? IDS_FILELIST_NO_FILE : IDS_FILELIST_PROTECTED);
            return true;
        }
        WAVEFORMATEX wave{};
        std::int64_t frames = 0;
        int subtype = 0;
        *format = GetWaveInfoInMovieFile(&wave, &frames, &subtype, path.c_str())
                      ? FormatPcmInfoText(wave.nChannels, static_cast<int>(wave.nSamplesPerSec), wave.wBitsPerSample,
                                          frames)
                      : LoadResourceText(IDS_FILELIST_NO_PCM);
        return true;
    }
    if (IsOneOf(extension, {".ogg"})) {
        OggVorbisInfo ogg{};
        IsOggVorbis(path.c_str(), &ogg);
        *format = FormatOggInfoText(ogg);
        return true;
    }
    if (IsOneOf(extension, {".m4a", ".aac", ".3gp", ".3g2"})) {
        int codec = 0, channels = 0, rate = 0;
        double seconds = 0;
        get_3gpp(path.c_str(), &codec, &channels, &rate, &seconds);
        *format = FormatAacInfoText(path, channels, rate, seconds);
        return true;
    }
    if (IsOneOf(extension, {".flac"})) {
        FLACStreamInfo flac{};
        FLAC_IsFLAC(path.c_str(), &flac);
        *format = FormatFlacInfoText(flac);
        return true;
    }
    if (IsOneOf(extension, {".dsf", ".dff", ".wsd"})) {
        DSD_INFO dsd{};
        *format = DSDInfo(path.c_str(), &dsd) != 0 ? std::string("Not Support DSD") : FormatDsdInfoText(dsd);
        return true;
    }
    if (IsOneOf(extension, {".raw"})) {
        *format = LoadResourceText(IDS_FILELIST_RAW);
        return true;
    }
    if (IsOneOf(extension, {".pcm"})) {
        *format = LoadResourceText(IDS_FILELIST_PCM);
        return true;
    }
    return false;
}
