// The recording buffer: memory blocks, the spill file, reads across both,
// writing the memory part out, and a reader running beside the writer.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <limits>
#include <thread>
#include <tuple>
#include <vector>

#include "PcmFormat.h"
#include "PcmWaveFiles.h"
#include "TempDir.h"
#include "VxWaveCore/RecordingBuffer.h"

namespace {

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();
const WAVEFORMATEX kStereo16 = PcmFormat(2, 44100, 16);

int BlockCount(const CQVTAudioMemoryBufferManager& buffer)
{
    int count = 0;
    for (const QVTAUDIOMEMORYBLOCK* block = buffer.m_pFirstBlock; block; block = block->pNext)
        ++count;
    return count;
}

PcmBytes ReadFrames(CQVTAudioMemoryBufferManager& buffer, std::int64_t start, int frames)
{
    PcmBytes out(static_cast<std::size_t>(frames) * 4);
    if (!buffer.GetSampleData_Begin(start))
        return {};
    out.resize(static_cast<std::size_t>(buffer.GetSampleData(out.data(), frames)) * 4);
    return out;
}

class RecordingBuffer : public ::testing::Test {
protected:
    // frames per block and frame limit; the spill file in the test folder.
    void Create(int perBlock, std::int64_t limit, int mode64 = 0, CQVTCritSec* lock = nullptr)
    {
        ASSERT_EQ(buffer_.Create(&kStereo16, spill_.c_str(), mode64, perBlock, limit, lock, nullptr), 1);
    }
    void Put(std::int64_t first, int count)
    {
        const PcmBytes frames = NumberedFrames(first, count);
        ASSERT_EQ(buffer_.PutSampleData(frames.data(), count, 0), 1);
    }

    TempDir dir_;
    std::string spill_ = dir_.file("spill.wav");
    CQVTAudioMemoryBufferManager buffer_;
};

TEST_F(RecordingBuffer, FillsFixedBlocksAndReadsThemBack)
{
    Create(4, kNoLimit);
    EXPECT_EQ(BlockCount(buffer_), 0);
    Put(0, 3);
    Put(3, 7);
    EXPECT_EQ(BlockCount(buffer_), 3);
    EXPECT_EQ(buffer_.GetMaxBufferSample(), 10);
    EXPECT_EQ(buffer_.GetMaxBufferSampleOnMemory(), 10);
    EXPECT_EQ(buffer_.GetChangeBufferCount(), 2);
    EXPECT_FALSE(buffer_.IsTempAudioBufferFileExisted());
    EXPECT_FALSE(std::filesystem::exists(spill_));

    EXPECT_EQ(buffer_.AdjustPutSample(), 1);
    EXPECT_EQ(BlockCount(buffer_), 3);
    EXPECT_EQ(ReadFrames(buffer_, 0, 10), NumberedFrames(0, 10));
    EXPECT_EQ(ReadFrames(buffer_, 3, 6), NumberedFrames(3, 6));
    EXPECT_EQ(ReadFrames(buffer_, 8, 5), NumberedFrames(8, 2)); // short at the end
}

TEST_F(RecordingBuffer, LimitIsRoundedUpToWholeBlocksAndKeptWithinMemory)
{
    Create(4, 10);
    EXPECT_EQ(buffer_.m_i64MemoryLimitSample, 12);
    Create(4, 0);
    EXPECT_EQ(buffer_.m_i64MemoryLimitSample, 0);
    Create(1000, kNoLimit);
    EXPECT_LT(buffer_.m_i64MemoryLimitSample, kNoLimit / 4);
    EXPECT_EQ(buffer_.m_i64MemoryLimitSample % 1000, 0);

    WAVEFORMATEX noAlign = kStereo16;
    noAlign.nBlockAlign = 0;
    EXPECT_EQ(buffer_.Create(&noAlign, spill_.c_str(), 0, 4, 10, nullptr, nullptr), 0);
    EXPECT_EQ(buffer_.Create(&kStereo16, spill_.c_str(), 0, 0, 10, nullptr, nullptr), 0);
}

TEST_F(RecordingBuffer, SpillsPastTheLimitAndReadsAcrossTheBoundary)
{
    for (const int mode64 : {0, 1}) {
        SCOPED_TRACE(mode64);
        Create(4, 8, mode64);
        Put(0, 5);
        Put(5, 5);
        EXPECT_EQ(buffer_.GetMaxBufferSample(), 10);
        EXPECT_EQ(buffer_.GetMaxBufferSampleOnMemory(), 8);
        EXPECT_EQ(buffer_.m_i64MemoryEndSample, 8);
        EXPECT_EQ(BlockCount(buffer_), 2);
        EXPECT_TRUE(buffer_.IsTempAudioBufferFileExisted());

        // A read without a read handle goes through a temporary one.
        PcmBytes direct(40);
        EXPECT_EQ(buffer_.GetSampleData(direct.data(), 10), 10);
        EXPECT_EQ(direct, NumberedFrames(0, 10));
        EXPECT_EQ(ReadFrames(buffer_, 6, 4), NumberedFrames(6, 4));
        Put(10, 3);
        EXPECT_EQ(ReadFrames(buffer_, 7, 100), NumberedFrames(7, 6));

        buffer_.AdjustPutSample();
        EXPECT_FALSE(buffer_.IsTempAudioBufferFileExisted());
        const PcmWave spilled = ReadPcmWave(spill_);
        EXPECT_EQ(spilled.frames, 5);
        EXPECT_EQ(spilled.data, NumberedFrames(8, 5));
        EXPECT_EQ(ReadFrames(buffer_, 0, 13), NumberedFrames(0, 13));
        // A finished spill file is not started again.
        const PcmBytes late = NumberedFrames(13, 1);
        EXPECT_EQ(buffer_.PutSampleData(late.data(), 1, 0), 0);
        EXPECT_EQ(ReadPcmWave(spill_).frames, 5);
    }
}

TEST_F(RecordingBuffer, SeekClampsToTheData)
{
    Create(4, 8);
    Put(0, 10);
    ASSERT_EQ(buffer_.GetSampleData_Begin(0), 1);
    const std::tuple<std::int64_t, int, std::int64_t> cases[] = {
        {-1, 2, 9}, {3, 0, 3}, {2, 1, 5}, {-9, 1, 0}, {11, 0, 10}, {5, 2, 10}, {-20, 0, 0},
    };
    for (const auto& [frame, origin, expected] : cases)
        EXPECT_EQ(buffer_.GetSampleData_Seek(frame, origin), expected) << frame << " from " << origin;
    buffer_.GetSampleData_Seek(-1, 2);
    PcmBytes last(4);
    EXPECT_EQ(buffer_.GetSampleData(last.data(), 1), 1);
    EXPECT_EQ(last, NumberedFrames(9, 1));
}

TEST_F(RecordingBuffer, CreateWavFileWritesTheMemoryFramesOnly)
{
    std::vector<std::tuple<int, std::int64_t, std::int64_t>> calls;
    static std::vector<std::tuple<int, std::int64_t, std::int64_t>>* seen;
    seen = &calls;
    for (const int mode64 : {0, 1}) {
        SCOPED_TRACE(mode64);
        calls.clear();
        Create(4, 8, mode64);
        Put(0, 10);
        buffer_.AdjustPutSample();
        const std::string path = dir_.file("take.wav");
        ASSERT_EQ(buffer_.CreateWavFile(path.c_str(), [](int phase, std::int64_t done, std::int64_t total) {
            seen->emplace_back(phase, done, total);
        }),
                  1);
        const PcmWave file = ReadPcmWave(path);
        EXPECT_EQ(file.frames, 8);
        EXPECT_EQ(file.data, NumberedFrames(0, 8));
        EXPECT_EQ(file.format.nChannels, 2);
        EXPECT_EQ(ReadBytesAt(path, 0, 4), (PcmBytes(mode64 ? "QRIF" : "RIFF", (mode64 ? "QRIF" : "RIFF") + 4)));
        const std::vector<std::tuple<int, std::int64_t, std::int64_t>> expected = {
            {0, 0, 8}, {1, 4, 8}, {1, 8, 8}, {2, 8, 8}};
        EXPECT_EQ(calls, expected);
    }
}

// A disk that fills while the take is written out: the call fails, and the
// blocks written before the disk filled stay a readable wave.
TEST_F(RecordingBuffer, ADiskThatFillsKeepsTheWholeBlocksWrittenBeforeIt)
{
    const std::string small = dir_.file("small");
    std::filesystem::create_directories(small);
    if (::geteuid() != 0 || ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    Create(1024, kNoLimit);
    Put(0, 40 * 1024); // 160 KB of frames
    buffer_.AdjustPutSample();
    const std::string path = small + "/take.wav";
    EXPECT_EQ(buffer_.CreateWavFile(path.c_str(), nullptr), 0);
    const PcmWave file = ReadPcmWave(path);
    ::umount(small.c_str());
    EXPECT_GT(file.frames, 0);
    EXPECT_LT(file.frames, 40 * 1024);
    EXPECT_EQ(file.frames % 1024, 0) << "whole blocks";
    EXPECT_EQ(file.data, NumberedFrames(0, static_cast<int>(file.frames)));
}

TEST_F(RecordingBuffer, ASpillFileThatCannotBeMadeFailsAndKeepsWhatIsHeld)
{
    const std::string missing = dir_.file("no/such/folder/spill.wav");
    ASSERT_EQ(buffer_.Create(&kStereo16, missing.c_str(), 0, 4, 4, nullptr, nullptr), 1);
    const PcmBytes frames = NumberedFrames(0, 6);
    EXPECT_EQ(buffer_.PutSampleData(frames.data(), 6, 0), 0);
    EXPECT_EQ(buffer_.GetMaxBufferSample(), 4);
    EXPECT_EQ(buffer_.GetChangeBufferCount(), 1);
    EXPECT_EQ(buffer_.GetSampleData_Begin(0), 0); // the spilled part cannot be opened
    PcmBytes held(16);
    EXPECT_EQ(buffer_.GetSampleData(held.data(), 6), 4);
    EXPECT_EQ(held, NumberedFrames(0, 4));
}

TEST_F(RecordingBuffer, PutsWaitForTheCallersLock)
{
    CQVTCritSec lock;
    Create(4, kNoLimit, 0, &lock);
    std::atomic<bool> done{false};
    lock.Lock();
    std::thread writer([&] {
        const PcmBytes frames = NumberedFrames(0, 6);
        buffer_.PutSampleData(frames.data(), 6, 0);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load());
    EXPECT_EQ(buffer_.GetChangeBufferCount(), 0);
    lock.Unlock();
    writer.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(buffer_.GetMaxBufferSample(), 6);
}

TEST_F(RecordingBuffer, AReaderBesideTheWriterSeesExactFramesAcrossTheSpill)
{
    CQVTCritSec lock;
    Create(16, 1000, 1, &lock);
    constexpr int kPieces = 400;
    constexpr int kPiece = 7;
    std::thread writer([&] {
        for (int i = 0; i < kPieces; ++i) {
            const PcmBytes frames = NumberedFrames(std::int64_t{i} * kPiece, kPiece);
            if (!buffer_.PutSampleData(frames.data(), kPiece, 0))
                return;
        }
    });
    std::int64_t position = 0;
    bool exact = true;
    while (position < kPieces * kPiece && exact) {
        lock.Lock();
        const std::int64_t available = buffer_.GetMaxBufferSample() - position;
        PcmBytes got;
        if (available > 0)
            got = ReadFrames(buffer_, position, static_cast<int>(std::min<std::int64_t>(available, 50)));
        lock.Unlock();
        const auto frames = static_cast<std::int64_t>(got.size() / 4);
        exact = got == NumberedFrames(position, frames);
        position += frames;
    }
    writer.join();
    EXPECT_TRUE(exact) << "at frame " << position;
    EXPECT_EQ(position, kPieces * kPiece);
    EXPECT_EQ(buffer_.GetMaxBufferSampleOnMemory(), 1008);
}

TEST_F(RecordingBuffer, PutWavFileFillsTheBufferFromAFileOfItsFormat)
{
    const std::string source = dir_.file("source.wav");
    ASSERT_TRUE(WritePcmWave(source, kStereo16, NumberedFrames(0, 70000)));
    Create(1024, 50000);
    ASSERT_EQ(buffer_.PutWavFile(source.c_str()), 1);
    EXPECT_EQ(buffer_.GetMaxBufferSample(), 70000);
    EXPECT_EQ(buffer_.GetMaxBufferSampleOnMemory(), 50176);
    EXPECT_FALSE(buffer_.IsTempAudioBufferFileExisted()); // finished by the put
    EXPECT_EQ(ReadFrames(buffer_, 0, 70000), NumberedFrames(0, 70000));

    const std::string mono = dir_.file("mono.wav");
    ASSERT_TRUE(WritePcmWave(mono, PcmFormat(1, 44100, 16), PcmBytes(200)));
    Create(1024, kNoLimit);
    EXPECT_EQ(buffer_.PutWavFile(mono.c_str()), 0);
    EXPECT_EQ(buffer_.GetMaxBufferSample(), 0);
}

TEST_F(RecordingBuffer, DsdInputWithoutADsfFileNameStoresNothing)
{
    Create(4, kNoLimit);
    buffer_.m_bDSD = 1;
    const PcmBytes dsd(64, 0x69);
    EXPECT_EQ(buffer_.PutSampleData(dsd.data(), 8, 4), 0);
    EXPECT_EQ(buffer_.GetMaxBufferSample(), 0);
    EXPECT_EQ(BlockCount(buffer_), 0);
    EXPECT_EQ(buffer_.AdjustPutSample(), 1);
}

// DSD input goes to the DSF file, channel 0's piece then channel 1's.
TEST_F(RecordingBuffer, DsdInputIsRecordedIntoTheDsfFile)
{
    const std::string dsf = dir_.file("take.dsf");
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 2822400, 2822400 / 4, 2, 1, 0};
    ASSERT_EQ(buffer_.Create(&format, spill_.c_str(), 0, 4, kNoLimit, nullptr, dsf.c_str()), 1);
    buffer_.m_bDSD = 1;
    PcmBytes piece(2 * 500);
    std::fill(piece.begin(), piece.begin() + 500, 0x11);
    std::fill(piece.begin() + 500, piece.end(), 0x22);
    EXPECT_EQ(buffer_.PutSampleData(piece.data(), 125, 4), 1);
    EXPECT_EQ(buffer_.PutSampleData(piece.data(), 125, 4), 1);
    EXPECT_EQ(buffer_.AdjustPutSample(), 1);
    const std::vector<unsigned char> bytes = ReadAllBytes(dsf);
    ASSERT_EQ(bytes.size(), 92u + 8192);
    EXPECT_EQ(bytes[64] | bytes[65] << 8, 8000);
    EXPECT_EQ(bytes[92 + 999], 0x11);
    EXPECT_EQ(bytes[92 + 1000], 0x69);
    EXPECT_EQ(bytes[92 + 4096 + 999], 0x22);
}

TEST_F(RecordingBuffer, GetFileNameCutsToTheBuffer)
{
    Create(4, kNoLimit);
    char name[8];
    buffer_.GetFileName(name, sizeof name);
    EXPECT_EQ(std::string(name), spill_.substr(0, 7));
    buffer_.Destroy();
    buffer_.GetFileName(name, sizeof name);
    EXPECT_EQ(std::string(name), "");
}

} // namespace
