#include "document/WaveHeaderReaders.h"

#include "document/CodecMessages.h"
#include "resource_codecs.h"

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/DeviceFormat.h"
#include "win32/mmsystem.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
constexpr FOURCC kFact = mmioFOURCC('f', 'a', 'c', 't');
constexpr FOURCC kDs64 = mmioFOURCC('d', 's', '6', '4');
// The smallest "fmt " that holds a PCMWAVEFORMAT.
constexpr std::uint64_t kMinimumFmt = 16;

// What to do with a sub-chunk that runs past its form: stop once "fmt " and
// "data" are known, else ask whether to go on with it.
enum class Overrun { Take, Stop, Cancel };

// The answer given for a path, so that the detection and the open of one
// file ask once.
struct RememberedAnswer {
    std::mutex lock;
    std::string path;
    bool take = false;
};

RememberedAnswer& Remembered()
{
    static RememberedAnswer answer;
    return answer;
}

thread_local int questionsDeferred = 0;

Overrun OnOverrun(LPCSTR path, bool haveFmt, bool haveData)
{
    if (haveFmt && haveData)
        return Overrun::Stop;
    if (questionsDeferred > 0)
        return Overrun::Take;
    RememberedAnswer& remembered = Remembered();
    {
        std::lock_guard<std::mutex> hold(remembered.lock);
        if (remembered.path == path)
            return remembered.take ? Overrun::Take : Overrun::Cancel;
    }
    const bool take = AskCodecQuestion(IDS_WAVE_DATA_PROBLEMS);
    std::lock_guard<std::mutex> hold(remembered.lock);
    remembered.path = path;
    remembered.take = take;
    return take ? Overrun::Take : Overrun::Cancel;
}

// The bytes a format record needs by its own fields: 16 for PCM, the
// record and its extra bytes otherwise; never more than the chunk held.
DWORD OwnRecordSize(const WAVEFORMATEX& format, DWORD held)
{
    const DWORD own = format.wFormatTag == WAVE_FORMAT_PCM ? 16 : 18 + static_cast<DWORD>(format.cbSize);
    return std::min(own, held);
}

std::uint64_t FileSize(LPCSTR path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

std::uint64_t Le64(const unsigned char* p)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

} // namespace

std::int64_t WaveFramesHeld(LPCSTR path, std::int64_t claimed, std::int64_t dataOffset, int blockAlign)
{
    std::error_code error;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path, error));
    if (error || blockAlign <= 0 || dataOffset < 0 || size < dataOffset)
        return claimed;
    return std::min(claimed, (size - dataOffset) / blockAlign);
}

WaveHeaderQuestionsDeferred::WaveHeaderQuestionsDeferred()
{
    ++questionsDeferred;
}

WaveHeaderQuestionsDeferred::~WaveHeaderQuestionsDeferred()
{
    --questionsDeferred;
}

bool WaveHeaderDamageTaken(LPCSTR path)
{
    RememberedAnswer& remembered = Remembered();
    std::lock_guard<std::mutex> hold(remembered.lock);
    return path && remembered.path == path && remembered.take;
}

bool WaveHeaderDamageDeclined(LPCSTR path)
{
    RememberedAnswer& remembered = Remembered();
    std::lock_guard<std::mutex> hold(remembered.lock);
    return path && remembered.path == path && !remembered.take;
}

void ForgetWaveHeaderAnswers()
{
    RememberedAnswer& remembered = Remembered();
    std::lock_guard<std::mutex> hold(remembered.lock);
    remembered.path.clear();
}

int ReadWaveHeader(LPCSTR path, WAVEFORMATEX* format, DWORD capacity, DWORD* frames, DWORD* dataSize,
                   DWORD* dataOffset)
{
    if (path == nullptr || format == nullptr || capacity < sizeof(WAVEFORMATEX))
        return 0;
    HMMIO file = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (file == nullptr)
        return 0;
    MMCKINFO form{};
    form.fccType = kWave;
    if (mmioDescend(file, &form, nullptr, MMIO_FINDRIFF) != 0) {
        mmioClose(file, 0);
        return 0;
    }
    std::memset(format, 0, capacity);
    // Streaming writers leave a RIFF size of 0 or one past the end: the
    // form then runs to the end of the file.
    const std::uint64_t fileSize = FileSize(path);
    const std::uint64_t claimedEnd = static_cast<std::uint64_t>(form.dwDataOffset) + form.cksize;
    if ((form.cksize == 0 || claimedEnd > fileSize) && fileSize > form.dwDataOffset)
        form.cksize = static_cast<DWORD>(std::min<std::uint64_t>(fileSize - form.dwDataOffset, 0xFFFFFFFFu - form.dwDataOffset));
    const std::uint64_t formEnd = static_cast<std::uint64_t>(form.dwDataOffset) + form.cksize;
    bool haveFmt = false, haveData = false, haveFact = false;
    DWORD factFrames = 0, size = 0, offset = 0;
    MMCKINFO chunk{};
    while (mmioDescend(file, &chunk, &form, 0) == 0) {
        bool overrunFmt = false;
        if (chunk.ckid == kData && static_cast<std::uint64_t>(chunk.dwDataOffset) + chunk.cksize > fileSize &&
            fileSize >= chunk.dwDataOffset) {
            // A data size beyond the file: the document gets what the file holds.
            chunk.cksize = static_cast<DWORD>(fileSize - chunk.dwDataOffset);
        } else if (static_cast<std::uint64_t>(chunk.dwDataOffset) + chunk.cksize > formEnd) {
            const Overrun overrun = OnOverrun(path, haveFmt, haveData);
            if (overrun == Overrun::Stop)
                break;
            if (overrun == Overrun::Cancel) {
                mmioClose(file, 0);
                return 0;
            }
            // Taken: a format record that claims more than its form holds is
            // read at the size its own fields give, and the chunks after it
            // are looked for where that record ends.
            if (chunk.ckid == kFmt)
                chunk.cksize = static_cast<DWORD>(std::min<std::uint64_t>(chunk.cksize, formEnd - chunk.dwDataOffset));
            overrunFmt = chunk.ckid == kFmt;
        }
        bool ok = true;
        if (chunk.ckid == kFmt) {
            const DWORD count = chunk.cksize < capacity ? chunk.cksize : capacity;
            ok = chunk.cksize >= kMinimumFmt &&
                 mmioRead(file, reinterpret_cast<char*>(format), static_cast<LONG>(count)) == static_cast<LONG>(count);
            if (ok && overrunFmt)
                chunk.cksize = OwnRecordSize(*format, chunk.cksize);
            haveFmt = true;
        } else if (chunk.ckid == kData) {
            size = chunk.cksize;
            offset = chunk.dwDataOffset;
            haveData = true;
        } else if (chunk.ckid == kFact) {
            unsigned char bytes[4];
            ok = mmioRead(file, reinterpret_cast<char*>(bytes), 4) == 4;
            factFrames = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
            haveFact = true;
        }
        if (!ok) {
            mmioClose(file, 0);
            return 0;
        }
        if (mmioAscend(file, &chunk, 0) != 0)
            break;
    }
    mmioClose(file, 0);
    if (!haveFmt || !haveData)
        return 0;
    if (!haveFact) {
        if (!wpIsThisWaveFormatAvailable(format, WPFORMAT_PCM | WPFORMAT_EXTENSIBLE | WPFORMAT_ADPCM, 1) ||
            format->nBlockAlign == 0)
            return 0;
        factFrames = size / format->nBlockAlign;
    }
    format->cbSize = ReportedExtraSize(format->wFormatTag);
    if (frames)
        *frames = factFrames;
    if (dataSize)
        *dataSize = size;
    if (dataOffset)
        *dataOffset = offset;
    return 1;
}

int ReadWaveHeader64(LPCSTR path, WAVEFORMATEX* format, std::uint64_t* frames, std::uint64_t* dataSize,
                     std::uint64_t* dataOffset)
{
    if (path == nullptr || format == nullptr)
        return 0;
    const HFILE_D file = mmioOpenRead_D(path, nullptr, 65536, 0);
    if (file == 0)
        return 0;
    const DWORD mode = static_cast<DWORD>(file >> 32);
    MMCKINFO_D form;
    const FOURCC id = mmioDescend_D(file, &form, nullptr, 0) == 0 ? form.ckid(mode) : 0;
    if ((id != FOURCC_RIFF && id != FOURCC_RF64 && id != FOURCC_QRIF) || form.fccType(mode) != kWave) {
        mmioClose_D(file, 0);
        return 0;
    }
    // An RF64 form defers its sizes to "ds64", so it is never measured.
    const bool rf64 = id == FOURCC_RF64;
    const bool measured = !(mode == 0 && form.cksize(mode) == RF64_SIZE_MARKER);
    const std::uint64_t formEnd = form.ulDataOffset(mode) + form.cksize(mode);
    WAVEFORMATEX found{};
    bool haveFmt = false, haveData = false, haveFact = false;
    std::uint64_t factFrames = 0, size = 0, offset = 0, ds64DataSize = 0;
    bool haveDs64 = false;
    MMCKINFO_D chunk;
    while (mmioDescend_D(file, &chunk, &form, 0) == 0) {
        const FOURCC ckid = chunk.ckid(mode);
        const std::uint64_t ckSize = chunk.cksize(mode);
        const std::uint64_t ckOffset = chunk.ulDataOffset(mode);
        if (measured && ckOffset + ckSize > formEnd) {
            const Overrun overrun = OnOverrun(path, haveFmt, haveData);
            if (overrun == Overrun::Stop)
                break;
            if (overrun == Overrun::Cancel) {
                mmioClose_D(file, 0);
                return 0;
            }
        }
        bool ok = true;
        if (ckid == kFmt) {
            std::vector<unsigned char> bytes(ckSize < 65536 ? ckSize : 65536);
            ok = ckSize >= kMinimumFmt &&
                 mmioRead_D(file, bytes.data(), static_cast<std::int64_t>(bytes.size())) ==
                     static_cast<std::int64_t>(bytes.size());
            if (ok)
                std::memcpy(&found, bytes.data(), 16);
            haveFmt = true;
        } else if (ckid == kData) {
            size = ckSize;
            offset = ckOffset;
            haveData = true;
        } else if (ckid == kFact && mode == 0) {
            unsigned char bytes[4];
            ok = mmioRead_D(file, bytes, 4) == 4;
            factFrames = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint64_t>(bytes[3]) << 24);
            haveFact = true;
        } else if (ckid == kDs64 && rf64) {
            unsigned char bytes[16];
            ok = ckSize >= 16 && mmioRead_D(file, bytes, 16) == 16;
            ds64DataSize = Le64(bytes + 8);
            haveDs64 = true;
        }
        if (ok && ckid == kData && rf64 && size == RF64_SIZE_MARKER)
            break; // the data runs to the end of the file: nothing follows it
        if (!ok || mmioAscend_D(file, &chunk, 0) != 0) {
            mmioClose_D(file, 0);
            return 0;
        }
    }
    mmioClose_D(file, 0);
    if (!haveFmt || !haveData)
        return 0;
    if (rf64 && haveDs64 && size == RF64_SIZE_MARKER)
        size = ds64DataSize;
    if (!haveFact) {
        if (found.wFormatTag != WAVE_FORMAT_PCM || found.nBlockAlign == 0)
            return 0;
        factFrames = size / found.nBlockAlign;
    }
    found.cbSize = ReportedExtraSize(found.wFormatTag);
    *format = found;
    if (frames)
        *frames = factFrames;
    if (dataSize)
        *dataSize = size;
    if (dataOffset)
        *dataOffset = offset;
    return 1;
}
