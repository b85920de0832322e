#include "document/FileKinds.h"

#include "document/WaveHeaderReaders.h"
#include "VxMP3/Mp3Decoder.h"
#include "VxOggVorbis/VxOggVorbis.h"
#include "VxWaveCore/WaveFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool DefaultPcmFormat(LPCSTR path, int* channels, int* bits, std::int64_t* frames)
{
    DWORD rate = 0;
    WORD ch = 0, b = 0, tag = 0;
    std::int64_t total = 0;
    if (GetWaveAttr_D(path, &rate, &ch, &b, &total, nullptr, &tag, nullptr) != WAVEEDOPEN_OK ||
        tag != WAVE_FORMAT_PCM)
        return false;
    *channels = ch;
    *bits = b;
    *frames = total;
    return true;
}

// The extension with its dot, or "" when the name has none.
const char* ExtensionOf(LPCSTR path)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const char* dot = std::strrchr(name, '.');
    return dot ? dot : "";
}

bool Is(const char* extension, const char* wanted)
{
    return strcasecmp(extension, wanted) == 0;
}

const char* ExtensionFor(int kind, bool exact)
{
    switch (kind) {
    case EDFILE_RAW: return ".raw";
    case EDFILE_AU: return ".au";
    case EDFILE_AIFF: return ".aif";
    case EDFILE_WAVE:
    case EDFILE_MSADPCM:
    case EDFILE_G726:
    case EDFILE_G721:
    case EDFILE_IMAADPCM: return ".wav";
    case EDFILE_MP3: return ".mp3";
    case EDFILE_WMA: return ".wma";
    case EDFILE_OGG: return ".ogg";
    case EDFILE_ATRAC: return ".aa3";
    case EDFILE_FLAC: return ".flac";
    case EDFILE_M4A: return exact ? nullptr : ".m4a";
    case EDFILE_3GP: return exact ? nullptr : ".3gp";
    case EDFILE_3G2: return exact ? nullptr : ".3g2";
    case EDFILE_MP4: return exact ? nullptr : ".mp4";
    case EDFILE_DSF: return exact ? ".dsf" : nullptr;
    case EDFILE_DSDIFF: return exact ? ".dff" : nullptr;
    case EDFILE_WSD: return exact ? ".wsd" : nullptr;
    default: return nullptr;
    }
}

int KindOfWaveTag(WORD tag, bool exact)
{
    switch (tag) {
    case 2: return EDFILE_MSADPCM;
    case 100: return EDFILE_G726;
    case 64: return EDFILE_G721;
    case 17: return EDFILE_IMAADPCM;
    case 85: return EDFILE_MP3;
    case 3: return EDFILE_FLOAT;
    case 7: return exact ? EDFILE_WAVE : EDFILE_MULAW;
    case 6: return exact ? EDFILE_WAVE : EDFILE_ALAW;
    default: return EDFILE_WAVE;
    }
}

// FLV, Matroska/WebM (EBML) and AVI.
bool IsMovieSignature(const unsigned char* head)
{
    static const unsigned char ebml[] = {0x1A, 0x45, 0xDF, 0xA3};
    return (std::memcmp(head, "FLV", 3) == 0 && head[3] == 1) || std::memcmp(head, ebml, sizeof ebml) == 0 ||
           (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "AVI ", 4) == 0);
}

// Containers whose extension may name a kind of their own (an ISO media file
// as ".m4a", Ogg Vorbis as ".ogg"): movies only when the extension decided nothing.
bool IsMovieContainerByContent(const unsigned char* head)
{
    return std::memcmp(head + 4, "ftyp", 4) == 0 || std::memcmp(head + 4, "moov", 4) == 0 ||
           std::memcmp(head, "OggS", 4) == 0;
}

// 0 when the first 16 bytes do not decide.
int KindByContent(LPCSTR path, const unsigned char* head, bool exact, const FileKindServices& services)
{
    auto at = [&](int offset, const char* id) { return std::memcmp(head + offset, id, std::strlen(id)) == 0; };
    if (at(0, ".snd"))
        return EDFILE_AU;
    if (at(0, "FORM") && at(8, "AIFF"))
        return EDFILE_AIFF;
    if (at(0, "RIFF") && at(8, "WAVE")) {
        // Room for a whole "fmt " chunk of any codec the readers know.
        alignas(WAVEFORMATEX) unsigned char format[1024] = {};
        auto* wfx = reinterpret_cast<WAVEFORMATEX*>(format);
        DWORD frames = 0, size = 0, offset = 0;
        const bool read = services.readWaveHeader(path, wfx, sizeof(format), &frames, &size, &offset) != 0;
        // The extensible layout names its coding in the subtype's first word.
        const WORD tag = wfx->wFormatTag == WAVE_FORMAT_EXTENSIBLE
                             ? static_cast<WORD>(format[24] | (format[25] << 8))
                             : wfx->wFormatTag;
        if (read)
            return KindOfWaveTag(tag, exact);
        if (tag == 85)
            return EDFILE_MP3;
        if (tag == 3)
            return EDFILE_FLOAT;
        return EDFILE_UNREADABLE;
    }
    WAVEFORMATEX wfx{};
    std::uint64_t frames = 0, size = 0, offset = 0;
    if (at(0, "RF64") && at(8, "WAVE")) {
        if (exact)
            return EDFILE_RF64;
        return services.readWaveHeader64(path, &wfx, &frames, &size, &offset) ? EDFILE_WAVE : EDFILE_UNREADABLE;
    }
    if (at(0, "QRIF") && at(12, "WAVE")) {
        if (!services.readWaveHeader64(path, &wfx, &frames, &size, &offset))
            return EDFILE_UNREADABLE;
        return exact ? EDFILE_QRIF : EDFILE_WAVE;
    }
    if (exact && at(0, "ea3"))
        return EDFILE_ATRAC;
    // Movie containers by their signatures: their audio is extracted, never
    // taken for headerless samples whatever the name says.
    if (!exact && IsMovieSignature(head))
        return EDFILE_MP4;
    return 0;
}

int KindByExtension(LPCSTR path, const char* ext, bool exact, const FileKindServices& services)
{
    if ((Is(ext, ".mp3") || Is(ext, ".rmp")) && services.isMp3(path, nullptr))
        return EDFILE_MP3;
    if ((Is(ext, ".wma") || Is(ext, ".wmv") || Is(ext, ".asf")) && services.wmaAvailable())
        return EDFILE_WMA;
    if (Is(ext, ".ogg") && services.isOgg(path, nullptr))
        return EDFILE_OGG;
    if (Is(ext, ".m4a") || (!exact && Is(ext, ".aac")))
        return EDFILE_M4A;
    if (Is(ext, ".3gp"))
        return EDFILE_3GP;
    if (Is(ext, ".3g2"))
        return EDFILE_3G2;
    if (Is(ext, ".flac"))
        return EDFILE_FLAC;
    if (Is(ext, ".dsf"))
        return EDFILE_DSF;
    if (Is(ext, ".dff"))
        return EDFILE_DSDIFF;
    if (Is(ext, ".wsd"))
        return EDFILE_WSD;
    if (!exact && Is(ext, ".mp4"))
        return EDFILE_MP4;
    return EDFILE_RAW;
}

constexpr std::size_t kNotAFile = static_cast<std::size_t>(-1);

// The file's first bytes, or kNotAFile for what cannot be opened or is no
// regular file: a named pipe or a device may never answer a read, and its
// open alone may wait for a writer.
std::size_t ReadHead(LPCSTR path, unsigned char* head, std::size_t size)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return kNotAFile;
    struct stat info {};
    std::size_t got = kNotAFile;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        got = 0;
        while (got < size) {
            const ssize_t done = ::read(fd, head + got, size - got);
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                break;
            got += static_cast<std::size_t>(done);
        }
    }
    ::close(fd);
    return got;
}

int Detect(LPCSTR path, LPSTR extension, bool exact, const FileKindServices& services)
{
    if (!path)
        return EDFILE_CANNOTOPEN;
    const char* ext = ExtensionOf(path);
    unsigned char head[16];
    const std::size_t got = ReadHead(path, head, sizeof head);
    if (got == kNotAFile)
        return EDFILE_CANNOTOPEN;
    int kind = EDFILE_UNREADABLE;
    if (got == sizeof(head)) {
        kind = KindByContent(path, head, exact, services);
        if (kind == 0)
            kind = KindByExtension(path, ext, exact, services);
        if (kind == EDFILE_RAW && !exact && IsMovieContainerByContent(head))
            kind = EDFILE_MP4;
    }
    if (extension)
        if (const char* named = ExtensionFor(kind, exact))
            std::strcpy(extension, named);
    return kind;
}

double EstimateFromMp3(LPCSTR path, const FileKindServices& services)
{
    MP3FileInfo info{};
    if (!services.isMp3(path, &info))
        return -1;
    return static_cast<double>(info.samplingRate) * info.seconds * 2 * info.channels;
}

int WithinEstimate(double estimate)
{
    return estimate <= kDecodedEstimateLimit ? 1 : 0;
}

} // namespace

const FileKindServices& DefaultFileKindServices()
{
    static const FileKindServices services{&ReadWaveHeader, &ReadWaveHeader64,        &IsMP3File,
                                           &IsOggVorbis,    &wvIsWMAAvailable,        &vdIsDRM,
                                           &GetWaveInfoInMovieFile, &DSDInfo,          &DefaultPcmFormat};
    return services;
}

int DetectEditorFileKind(LPCSTR path, LPSTR extension, const FileKindServices& services)
{
    return Detect(path, extension, false, services);
}

int DetectAudioFileKindExact(LPCSTR path, LPSTR extension, const FileKindServices& services)
{
    return Detect(path, extension, true, services);
}

double EstimatePcmBytes(LPCSTR path, int kind, const FileKindServices& services)
{
    if (kind == -1)
        kind = DetectEditorFileKind(path, nullptr, services);
    switch (kind) {
    case EDFILE_WAVE: {
        int channels = 0, bits = 0;
        std::int64_t frames = 0;
        if (!services.pcmFormat(path, &channels, &bits, &frames))
            return -1;
        return static_cast<double>(channels) * bits * static_cast<double>(frames) / 8;
    }
    case EDFILE_MP3: return EstimateFromMp3(path, services);
    case EDFILE_WMA: {
        if (services.isDrm(path, 1))
            return -1;
        WAVEFORMATEX format{};
        std::int64_t frames = 0;
        int subtype = 0;
        if (!services.movieInfo(&format, &frames, &subtype, path))
            return -1;
        return format.wBitsPerSample / 8.0 * static_cast<double>(frames) * format.nChannels;
    }
    case EDFILE_OGG: {
        OggVorbisInfo info{};
        if (!services.isOgg(path, &info))
            return -1;
        return static_cast<double>(info.totalSamples) * 2 * info.channels;
    }
    default: return -1;
    }
}

int FitsClassicWaveLimit(LPCSTR path, int kind, const FileKindServices& services)
{
    if (kind == -1)
        kind = DetectEditorFileKind(path, nullptr, services);
    switch (kind) {
    case EDFILE_WAVE: {
        WAVEFORMATEX format{};
        std::uint64_t frames = 0, size = 0, offset = 0;
        if (!services.readWaveHeader64(path, &format, &frames, &size, &offset))
            return 1;
        // Compared in floating point: frames near 2^64 must not wrap.
        const double bytes = static_cast<double>(format.nChannels) * format.wBitsPerSample *
                             static_cast<double>(frames) / 8;
        return frames > kClassicWaveFrameLimit || bytes > static_cast<double>(kClassicWaveByteLimit) ? 0 : 1;
    }
    case EDFILE_MP3:
    case EDFILE_OGG:
    case EDFILE_ATRAC: return WithinEstimate(EstimatePcmBytes(path, kind, services));
    case EDFILE_WMA:
        if (services.isDrm(path, 1))
            return 1;
        return WithinEstimate(EstimatePcmBytes(path, kind, services));
    case EDFILE_DSF:
    case EDFILE_DSDIFF:
    case EDFILE_WSD: {
        DSD_INFO info{};
        if (services.dsdInfo(path, &info) != 0 || info.sampleRate == 0)
            return 1;
        // The size of its conversion to 44.1 kHz 16-bit PCM.
        const double bytes = static_cast<double>(info.sampleCount) / info.sampleRate * info.channels * 44100.0 * 2;
        return static_cast<std::uint64_t>(bytes) <= kClassicWaveByteLimit ? 1 : 0;
    }
    default: return 1;
    }
}

int CheckFileSizeForOpen(LPCSTR path, int kind, const FileKindServices& services)
{
    // The open that follows asks about a damaged header; this check only sizes it.
    const WaveHeaderQuestionsDeferred quiet;
    if (kind == -1)
        kind = DetectAudioFileKindExact(path, nullptr, services);
    switch (kind) {
    case EDFILE_WAVE:
    case EDFILE_MP3:
    case EDFILE_WMA:
    case EDFILE_QRIF:
    case EDFILE_DSF:
    case EDFILE_DSDIFF:
    case EDFILE_WSD:
    case EDFILE_RF64: return 1; // read or decoded into the 64-bit layout
    default: return FitsClassicWaveLimit(path, kind, services);
    }
}
