#include "dialogs/BatchAudio.h"

#include "BatchMediaOutput.h"
#include "BatchPcmFiles.h"
#include "dialogs/BatchDecode.h"

#include "VxWaveCore/FileConversion.h"
#include "VxDSD/VxDSD.h"
#include "VxFLAC/VxFLAC.h"
#include "VxOggVorbis/VxOggVorbis.h"
#include "VxWaveCore/MultiFormatWriter.h"
#include "document/FadeGain.h"
#include "document/FileKinds.h"
#include "editor/TagFileWrite.h"
#include "win32/files.h"
#include "win32/heap.h"
#include "win32/mmsystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using batchpcm::PcmFormat;
using batchpcm::ToPcm;
using batchpcm::WritePcmFile;

namespace {

constexpr DWORD kCreateFlags = MMIO_ALLOCBUF | MMIO_CREATE | MMIO_EXCLUSIVE | MMIO_READWRITE;
constexpr DWORD kWriterBuffer = 1 << 16;

// Heap blocks of the engine's conversions, freed however the caller leaves.
class HeapBlock {
public:
    ~HeapBlock()
    {
        if (raw)
            HeapFree(GetProcessHeap(), 0, raw);
    }
    void* raw = nullptr;
    void* aligned = nullptr;
};

bool ReadAsFloat(const std::string& path, std::uint32_t rate, BatchAudio* audio, int* sourceBits)
{
    HeapBlock block;
    CONVERTFILEINFOSTRUCT info{};
    std::int64_t bytes = 0;
    WAVEFORMATEX format{};
    if (wvConvertToMemory(GetProcessHeap(), &block.raw, &block.aligned, 0, rate, 0, 32, 1, path.c_str(), &info, &bytes,
                          &format, 0, nullptr) != 1 ||
        format.nChannels == 0 || format.wBitsPerSample != 32)
        return false;
    audio->rate = format.nSamplesPerSec;
    audio->channels = format.nChannels;
    const auto count = static_cast<std::size_t>(bytes / 4);
    audio->samples.resize(count);
    if (count > 0)
        std::memcpy(audio->samples.data(), block.aligned, count * 4);
    if (sourceBits)
        *sourceBits = info.wfx.wBitsPerSample;
    return true;
}

// The DSD codec modulates PCM it reads from a file: a 24-bit work file beside
// the output, removed afterwards.
bool WriteDsdFile(const std::string& path, const BatchAudio& audio, int kind, std::uint32_t dsdRate)
{
    const std::string work = path + ".pcm";
    const std::vector<unsigned char> pcm = ToPcm(audio.samples, 24);
    std::FILE* out = std::fopen(work.c_str(), "wb");
    bool staged = out && std::fwrite(pcm.data(), 1, pcm.size(), out) == pcm.size();
    if (out)
        staged = std::fclose(out) == 0 && staged;
    int result = -1;
    if (staged) {
        HANDLE source = CreateFileA(work.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (source != INVALID_HANDLE_VALUE && source != nullptr) {
            const WAVEFORMATEX format = PcmFormat(audio.channels, audio.rate, 24);
            result = PCMtoDSD(kind, source, path.c_str(), static_cast<int>(dsdRate), nullptr, nullptr, nullptr, &format,
                              static_cast<std::int64_t>(pcm.size()), 0);
            CloseHandle(source);
        }
    }
    ::unlink(work.c_str());
    if (result == 0)
        return true;
    ::unlink(path.c_str());
    return false;
}

// FLAC holds 8, 16 or 24 bits: a 32-bit output becomes 24.
bool WriteFlacFile(const std::string& path, const BatchAudio& audio, int level)
{
    const int bits = std::min(audio.bits, 24);
    const double scale = std::ldexp(1.0, bits - 1);
    std::vector<std::int32_t> samples(audio.samples.size());
    std::transform(audio.samples.begin(), audio.samples.end(), samples.begin(), [&](float s) {
        return static_cast<std::int32_t>(std::clamp(std::nearbyint(static_cast<double>(s) * scale), -scale, scale - 1));
    });
    return FLAC_EncodePcm(path.c_str(), samples.data(), static_cast<std::uint64_t>(audio.Frames()), audio.channels,
                          audio.rate, bits, level) != 0;
}

} // namespace

namespace batchpcm {

WAVEFORMATEX PcmFormat(int channels, std::uint32_t rate, int bits)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = static_cast<WORD>(bits);
    format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    return format;
}

std::vector<unsigned char> ToPcm(const std::vector<float>& samples, int bits)
{
    const int bytes = bits / 8;
    std::vector<unsigned char> out(samples.size() * static_cast<std::size_t>(bytes));
    const double scale = std::ldexp(1.0, bits - 1);
    const double top = scale - 1;
    unsigned char* p = out.data();
    for (float s : samples) {
        const double v = std::clamp(std::nearbyint(static_cast<double>(s) * scale), -scale, top);
        auto word = static_cast<std::uint32_t>(static_cast<std::int64_t>(v));
        if (bits == 8)
            word = static_cast<std::uint32_t>(static_cast<int>(v) + 128);
        for (int b = 0; b < bytes; ++b)
            *p++ = static_cast<unsigned char>(word >> (8 * b));
    }
    return out;
}

bool WritePcmFile(const std::string& path, const BatchAudio& audio, int bits, int kind, int mode64, int option)
{
    const WAVEFORMATEX format = PcmFormat(audio.channels, audio.rate, bits);
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    if (!wvCreateEmptyMultiFile_D(&writer, path.c_str(), &format, kCreateFlags, TRUE, mode64, kind, kWriterBuffer, option,
                                  FALSE, nullptr))
        return false;
    std::vector<unsigned char> pcm = ToPcm(audio.samples, bits);
    // Blocks of whole frames: the writer converts each in place.
    const std::size_t step = static_cast<std::size_t>(format.nBlockAlign) * 8192;
    bool written = true;
    for (std::size_t at = 0; written && at < pcm.size(); at += step) {
        const auto count = static_cast<std::int64_t>(std::min(step, pcm.size() - at));
        written = wvWriteMultiFile_D(&writer, pcm.data() + at, count) > 0 || writer.IsCompressedAudio();
    }
    written = written && wvGetMultiFileWriteError(&writer) == 0;
    const bool closed = wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr) == 1;
    if (writer.hFile)
        mmioClose_D(writer.hFile, 0);
    if (written && closed)
        return true;
    ::unlink(path.c_str());
    return false;
}

} // namespace batchpcm

bool LoadBatchAudio(const std::string& path, BatchAudio* audio, std::string* error, BatchSourceTags* tags)
{
    std::string work;
    BatchSourceTags ignored;
    if (!DecodeBatchSource(path, &work, error, tags != nullptr ? tags : &ignored))
        return false;
    int sourceBits = 16;
    const bool read = ReadAsFloat(work.empty() ? path : work, 0, audio, &sourceBits);
    if (!work.empty())
        ::unlink(work.c_str());
    if (!read) {
        *error = work.empty() ? "not a readable audio file" : "the decoded audio could not be read";
        return false;
    }
    audio->bits = sourceBits == 8 || sourceBits == 24 || sourceBits == 32 ? sourceBits : 16;
    return true;
}

void ApplyGain(BatchAudio& audio, double decibels)
{
    const auto factor = static_cast<float>(std::pow(10.0, decibels / 20.0));
    for (float& s : audio.samples)
        s *= factor;
}

void NormalizePeak(BatchAudio& audio, double decibels)
{
    float peak = 0;
    for (float s : audio.samples)
        peak = std::max(peak, std::fabs(s));
    if (peak <= 0)
        return;
    const auto factor = static_cast<float>(std::pow(10.0, decibels / 20.0) / peak);
    for (float& s : audio.samples)
        s *= factor;
}

void ApplyFade(BatchAudio& audio, bool fadeOut, int startPercent, int endPercent, int durationMs, double curve)
{
    const std::int64_t frames = audio.Frames();
    const std::int64_t length =
        std::min(frames, static_cast<std::int64_t>(durationMs) * audio.rate / 1000);
    if (length <= 0)
        return;
    const std::int64_t first = fadeOut ? frames - length : 0;
    for (std::int64_t i = 0; i < length; ++i) {
        const auto gain =
            static_cast<float>(FadeGainPercent(i, length, curve, fadeOut, startPercent, endPercent, 100.0) / 100.0);
        float* frame = audio.samples.data() + (first + i) * audio.channels;
        for (int c = 0; c < audio.channels; ++c)
            frame[c] *= gain;
    }
}

bool ChangeBatchFormat(BatchAudio& audio, std::uint32_t rate, int bits, int channels, const std::string& workFolder,
                       std::string* error)
{
    if (rate == 0 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        *error = "the format asked for is not one the program writes";
        return false;
    }
    if (rate != audio.rate) {
        // The engine converts files: through a 32-bit work file, clipped as the output would be.
        char name[64];
        std::snprintf(name, sizeof name, "/batch-rate-%d.wav", static_cast<int>(::getpid()));
        const std::string work = workFolder + name;
        BatchAudio converted;
        const bool done = WritePcmFile(work, audio, 32, QVTAMFIO_WAVE, 0, 0) && ReadAsFloat(work, rate, &converted, nullptr);
        ::unlink(work.c_str());
        if (!done) {
            *error = "the sampling rate could not be converted";
            return false;
        }
        audio.rate = converted.rate;
        audio.samples = std::move(converted.samples);
    }
    if (channels != audio.channels && audio.channels > 0) {
        const std::int64_t frames = audio.Frames();
        std::vector<float> out(static_cast<std::size_t>(frames * channels));
        for (std::int64_t f = 0; f < frames; ++f) {
            const float* in = audio.samples.data() + f * audio.channels;
            if (channels == 1) {
                float sum = 0;
                for (int c = 0; c < audio.channels; ++c)
                    sum += in[c];
                out[static_cast<std::size_t>(f)] = sum / static_cast<float>(audio.channels);
            } else {
                for (int c = 0; c < channels; ++c)
                    out[static_cast<std::size_t>(f * channels + c)] = in[std::min(c, audio.channels - 1)];
            }
        }
        audio.samples = std::move(out);
        audio.channels = channels;
    }
    audio.bits = bits;
    return true;
}

namespace {
// The source's tags into the output, through the writer of the output's own
// tag kind, as Save As carries them; kinds without a tag writer keep none.
bool WriteBatchTags(const std::string& path, const BatchSourceTags& tags, BatchOutputKind kind)
{
    int tagKind = 0;
    switch (kind) {
    case BatchOutputKind::mp3: tagKind = EDFILE_MP3; break;
    case BatchOutputKind::flac: tagKind = EDFILE_FLAC; break;
    case BatchOutputKind::ogg: tagKind = EDFILE_OGG; break;
    default: break;
    }
    return tags.kind == 0 || tagKind == 0 || WriteTagsToFile(tagKind, tags.records, path.c_str()) == TAG_WRITE_DONE;
}
} // namespace

bool WriteBatchAudio(const std::string& path, const BatchAudio& audio, const BatchOutput& output, std::string* error,
                     const BatchSourceTags* tags)
{
    bool done = false;
    switch (output.kind) {
    case BatchOutputKind::wave:
        done = WritePcmFile(path, audio, audio.bits, QVTAMFIO_WAVE, 0, 0);
        break;
    case BatchOutputKind::wave64:
        done = WritePcmFile(path, audio, audio.bits, QVTAMFIO_WAVE, 1, 0);
        break;
    case BatchOutputKind::aiff:
        done = WritePcmFile(path, audio, audio.bits, QVTAMFIO_AIFF, 0, 0);
        break;
    case BatchOutputKind::au:
        done = WritePcmFile(path, audio, std::min(audio.bits, 24), QVTAMFIO_AU, 0, 0);
        break;
    case BatchOutputKind::mp3:
        // The encoder takes 16-bit samples.
        done = WritePcmFile(path, audio, 16, QVTAMFIO_MP3, 0, output.mp3KilobitsPerSecond);
        break;
    case BatchOutputKind::flac: done = WriteFlacFile(path, audio, output.flacLevel); break;
    case BatchOutputKind::ogg:
        done = OggEncodePcm(path.c_str(), audio.samples.data(), audio.Frames(), audio.channels,
                            static_cast<int>(audio.rate), output.oggQuality, output.oggKilobitsPerSecond) != 0;
        break;
    case BatchOutputKind::dsf: done = WriteDsdFile(path, audio, DSD_FILE_DSF, output.dsdRate); break;
    case BatchOutputKind::dsdiff: done = WriteDsdFile(path, audio, DSD_FILE_DSDIFF, output.dsdRate); break;
    case BatchOutputKind::wsd: done = WriteDsdFile(path, audio, DSD_FILE_WSD, output.dsdRate); break;
    case BatchOutputKind::aac:
    case BatchOutputKind::threeGp:
    case BatchOutputKind::threeGp2: done = WriteAacFile(path, audio, output.kind, output.aacSetting, error); break;
    case BatchOutputKind::wma: done = WriteWmaFile(path, audio, output, error); break;
    }
    if (!done && error->empty())
        *error = "the output file could not be written";
    if (done && tags != nullptr && !WriteBatchTags(path, *tags, output.kind)) {
        *error = "the source's tags could not be written into it";
        done = false;
    }
    return done;
}
