#include "document/PeakFileBuilder.h"

#include "document/PeakFormat.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

void PutU16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t v)
{
    PutU16(p, v & 0xFFFF);
    PutU16(p + 2, v >> 16);
}

void PutU64(std::uint8_t* p, std::uint64_t v)
{
    PutU32(p, static_cast<std::uint32_t>(v));
    PutU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

bool WriteAt(HANDLE file, std::int64_t offset, const void* data, std::size_t size)
{
    LARGE_INTEGER to{};
    to.QuadPart = offset;
    DWORD written = 0;
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) &&
           WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

struct Entry {
    PeakPair left;
    PeakPair right;
};
// A stereo entry in memory is the file's entry on a little-endian processor.
constexpr bool kEntryIsFileEntry = std::endian::native == std::endian::little && sizeof(Entry) == 8;

// Entries of one level, collected and written at the level's place in runs.
class LevelWriter {
public:
    LevelWriter(HANDLE file, std::int64_t position) : file_(file), position_(position), buffer_(kSize) {}

    bool Put(const Entry* entries, std::int64_t count, bool stereo)
    {
        const std::size_t size = stereo ? 8 : 4;
        for (std::int64_t i = 0; i < count;) {
            if (used_ + size > kSize && !Flush())
                return false;
            const std::int64_t fit = std::min<std::int64_t>(count - i, static_cast<std::int64_t>((kSize - used_) / size));
            std::uint8_t* e = buffer_.data() + used_;
            if (stereo && kEntryIsFileEntry) {
                std::memcpy(e, entries + i, static_cast<std::size_t>(fit) * size);
            } else {
                for (std::int64_t k = 0; k < fit; ++k, e += size) {
                    const Entry& f = entries[i + k];
                    PutU16(e, static_cast<std::uint16_t>(f.left.max));
                    PutU16(e + 2, static_cast<std::uint16_t>(f.left.min));
                    if (stereo) {
                        PutU16(e + 4, static_cast<std::uint16_t>(f.right.max));
                        PutU16(e + 6, static_cast<std::uint16_t>(f.right.min));
                    }
                }
            }
            used_ += static_cast<std::size_t>(fit) * size;
            i += fit;
        }
        return true;
    }

    bool Flush()
    {
        if (used_ == 0)
            return true;
        if (!WriteAt(file_, position_, buffer_.data(), used_))
            return false;
        position_ += static_cast<std::int64_t>(used_);
        used_ = 0;
        return true;
    }

private:
    static constexpr std::size_t kSize = 65536;
    HANDLE file_;
    std::int64_t position_;
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
};

constexpr std::int64_t kRunBytes = 2048 * 1024;

Entry Merge(const Entry& a, const Entry& b)
{
    return {{std::max(a.left.max, b.left.max), std::min(a.left.min, b.left.min)},
            {std::max(a.right.max, b.right.max), std::min(a.right.min, b.right.min)}};
}

// Reads the source in runs of whole chunks into one buffer. Runs of 2 MiB
// keep the read calls few: each call's own cost (page lookups, the system
// call) outweighs scanning a run that no longer fits the second-level cache.
// (A reader thread handing runs over costs more in wake-ups than it saves.)
class ChunkReader {
public:
    ChunkReader(const PeakSampleRead& read, std::int64_t runBytes, std::int64_t totalBytes)
        : read_(read), left_(totalBytes), runBytes_(runBytes),
          buffer_(new std::uint8_t[static_cast<std::size_t>(runBytes)])
    {
    }

    // The next run and its byte count (<= 0 at the end); valid until the
    // following call.
    const std::uint8_t* Next(std::int64_t* got)
    {
        const std::int64_t want = std::min(runBytes_, left_);
        *got = want > 0 ? read_(buffer_.get(), want) : 0;
        left_ -= std::max<std::int64_t>(*got, 0);
        return buffer_.get();
    }

private:
    const PeakSampleRead& read_;
    std::int64_t left_;
    const std::int64_t runBytes_;
    std::unique_ptr<std::uint8_t[]> buffer_;
};

} // namespace

void MakePeakBuildTempPath(LPSTR out, DWORD size, LPCSTR peakPath)
{
    std::snprintf(out, size, "%s.part", peakPath);
}

int WritePeakFile(LPCSTR peakPath, const PeakSourceInfo& info, const PeakSampleRead& read,
                  PeakBuildProgress* progress)
{
    const PeakLevels levels = ComputePeakLevels(info.frames);
    if (levels.count == 0)
        return 0;
    const int channels = info.channels == 2 ? 2 : 1;
    const bool scan = IsPeakFormatSupported(info.channels, info.bits);
    const std::int64_t entrySize = 4 * channels;

    std::int64_t offsets[kPeakMaxLevels] = {};
    std::int64_t counts[kPeakMaxLevels] = {};
    std::int64_t end = kPeakHeaderSize + 8 * levels.count;
    for (int i = 0; i < levels.count; ++i) {
        const std::int64_t block = PeakLevelBlock(levels, i);
        offsets[i] = end;
        counts[i] = (info.frames + block - 1) / block;
        end += 8 + counts[i] * entrySize;
    }

    char temp[MAX_PATH + 16];
    MakePeakBuildTempPath(temp, sizeof(temp), peakPath);
    HANDLE file = CreateFileA(temp, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || !file)
        return 0;

    bool ok = true;
    // Pre-sized: whatever is not written stays zero.
    LARGE_INTEGER sizeAt{};
    sizeAt.QuadPart = end;
    ok = SetFilePointerEx(file, sizeAt, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    for (int i = 0; ok && i < levels.count; ++i) {
        std::uint8_t count[8];
        PutU64(count, static_cast<std::uint64_t>(counts[i]));
        ok = WriteAt(file, offsets[i], count, sizeof(count));
    }

    std::int16_t overallMax = -32768;
    std::int16_t overallMin = 32767;
    if (ok && scan) {
        std::vector<LevelWriter> writers;
        for (int i = 0; i < levels.count; ++i)
            writers.emplace_back(file, offsets[i] + 8);
        const std::int64_t bytesPerFrame = std::int64_t{channels} * (info.bits / 8);
        // Runs of whole chunks, large enough to keep the read calls few.
        const std::int64_t chunkBytes = levels.largest * bytesPerFrame;
        const std::int64_t runChunks = std::max<std::int64_t>(1, kRunBytes / chunkBytes);
        ChunkReader reader(read, runChunks * chunkBytes, info.frames * bytesPerFrame);
        const std::uint8_t* run = nullptr;
        std::int64_t runBytes = 0;
        std::int64_t runAt = 0;
        std::vector<Entry> fine(static_cast<std::size_t>(levels.largest / kPeakSmallestBlock));
        if (progress)
            progress->Begin(levels.count * ((info.frames + levels.largest - 1) / levels.largest));
        std::int64_t step = 0;
        for (std::int64_t first = 0; ok && first < info.frames; first += levels.largest) {
            const std::int64_t want = std::min(levels.largest, info.frames - first);
            if (runAt >= runBytes) {
                run = reader.Next(&runBytes);
                runAt = 0;
                if (runBytes <= 0)
                    break;
            }
            const std::uint8_t* chunk = run + runAt;
            const std::int64_t got = std::min(chunkBytes, runBytes - runAt);
            runAt += got;
            const std::int64_t have = got > 0 ? std::min(want, got / bytesPerFrame) : 0;
            if (have == 0)
                break; // the data ended early: the rest stays zero
            // The 256-frame entries of the chunk; coarser levels fold them.
            const std::int64_t fineCount = (have + kPeakSmallestBlock - 1) / kPeakSmallestBlock;
            for (std::int64_t e = 0; e < fineCount; ++e) {
                const std::int64_t from = e * kPeakSmallestBlock;
                const std::int64_t n = std::min<std::int64_t>(kPeakSmallestBlock, have - from);
                Entry& entry = fine[static_cast<std::size_t>(e)];
                entry.left = kEmptyPeakPair;
                entry.right = kEmptyPeakPair;
                ScanSampleMinMax(chunk + from * bytesPerFrame, n, channels, info.bits, &entry.left,
                                 &entry.right);
            }
            // Finest level first: each coarser one folds groups of four
            // entries of the level below it, in place.
            std::int64_t count = fineCount;
            for (int level = levels.count - 1; ok && level >= 0; --level) {
                if (level != levels.count - 1) {
                    const std::int64_t folded = (count + 3) / 4;
                    for (std::int64_t g = 0; g < folded; ++g) {
                        Entry merged = fine[static_cast<std::size_t>(4 * g)];
                        for (std::int64_t e = 4 * g + 1; e < std::min(4 * g + 4, count); ++e)
                            merged = Merge(merged, fine[static_cast<std::size_t>(e)]);
                        fine[static_cast<std::size_t>(g)] = merged;
                    }
                    count = folded;
                }
                ok = writers[static_cast<std::size_t>(level)].Put(fine.data(), count, channels == 2);
                if (progress)
                    progress->Step(++step);
            }
            // The coarsest level's one entry covers the chunk.
            overallMax = std::max({overallMax, fine[0].left.max, channels == 2 ? fine[0].right.max : fine[0].left.max});
            overallMin = std::min({overallMin, fine[0].left.min, channels == 2 ? fine[0].right.min : fine[0].left.min});
            if (have < want)
                break;
        }
        for (LevelWriter& writer : writers)
            ok = writer.Flush() && ok;
        if (progress)
            progress->End();
    }

    if (ok) {
        std::uint8_t header[kPeakHeaderSize + 8 * kPeakMaxLevels] = {};
        std::memcpy(header, kPeakFileMagic, kPeakMagicSize);
        PutU32(header + kPeakTimeLowOffset, info.lastWrite.dwLowDateTime);
        PutU32(header + kPeakTimeHighOffset, info.lastWrite.dwHighDateTime);
        PutU16(header + kPeakLevelCountOffset, static_cast<std::uint32_t>(levels.count));
        PutU32(header + 28, static_cast<std::uint32_t>(levels.largest));
        PutU32(header + 32, kPeakSmallestBlock);
        PutU16(header + 36, static_cast<std::uint32_t>(info.bits));
        PutU16(header + 38, static_cast<std::uint32_t>(info.channels));
        PutU16(header + kPeakRangeOffset, static_cast<std::uint16_t>(overallMax));
        PutU16(header + kPeakRangeOffset + 2, static_cast<std::uint16_t>(overallMin));
        for (int i = 0; i < levels.count; ++i)
            PutU64(header + kPeakHeaderSize + 8 * i, static_cast<std::uint64_t>(offsets[i]));
        ok = WriteAt(file, 0, header, static_cast<std::size_t>(kPeakHeaderSize + 8 * levels.count));
    }
    ok = CloseHandle(file) && ok;
    // rename replaces an older peak file in one step.
    if (ok && std::rename(temp, peakPath) == 0)
        return 1;
    DeleteFileA(temp);
    return 0;
}
