// Whole-file imports of Windows Media and movie audio, against files and
// decodes of the ffmpeg command line.
#include "MediaTools.h"
#include "PcmFormat.h"
#include "SineFit.h"
#include "TempDir.h"

#include "VxWaveCore/MovieImport.h"
#include "VxWaveCore/RecordingBuffer.h"
#include "VxWaveCore/WindowsMediaRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace {

struct ProgressLog {
    std::vector<AUDIOSNIPETPROGRESSSTRUCT> calls;
    int cancelAt = -1;
};
ProgressLog* progressLog = nullptr;

void RecordProgress(AUDIOSNIPETPROGRESSSTRUCT* p, int& cancel)
{
    progressLog->calls.push_back(*p);
    if (static_cast<int>(progressLog->calls.size()) == progressLog->cancelAt)
        cancel = 7;
}

class MovieImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(wvIsWMAAvailable(), 1);
        progressLog = &log;
    }
    void TearDown() override { progressLog = nullptr; }

    std::string Make(const std::string& name, const std::string& args)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(RunTool("ffmpeg -v error -y " + args + " '" + path + "'")) << args;
        return path;
    }
    std::string Wma(double seconds = 1.0)
    {
        return Make("in.wma", "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=" + std::to_string(seconds) +
                                  " -ac 2 -c:a wmav2 -b:a 128k");
    }

    TempDir dir;
    ProgressLog log;
};

TEST_F(MovieImportTest, WmaImportMatchesTheCommandLineDecode)
{
    std::string in = Wma(2.0);
    const std::string out = dir.file("out.wav");
    const WAVEFORMATEX target = PcmFormat(2, 44100, 16);
    int status = 0;
    unsigned kind = 99;
    long lastRead = -1;
    ASSERT_EQ(CreateWaveFileFromWmaFile(out.c_str(), &target, in.data(), &status, RecordProgress, &kind, &lastRead), 1);
    EXPECT_EQ(kind, WMAIMPORT_DONE);
    EXPECT_EQ(lastRead, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ProbeStream(out, "sample_rate"), "44100");
    EXPECT_EQ(ProbeStream(out, "channels"), "2");

    const std::vector<std::int16_t> ours = WaveSamples(out);
    const std::vector<std::int16_t> theirs = FfmpegDecode(in, 44100, 2);
    ASSERT_GT(theirs.size(), 170000u);
    ASSERT_EQ(ours.size(), theirs.size());
    int worst = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
        worst = std::max(worst, std::abs(ours[i] - theirs[i]));
    EXPECT_LE(worst, 1);

    // One call per one-second block, counting target bytes and milliseconds.
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls.back().llBytesDone, static_cast<std::int64_t>(ours.size() * 2));
    EXPECT_EQ(log.calls.front().llBytesDone, 44100 * 4);
    EXPECT_EQ(log.calls.front().llTimeDone, 1000);
    EXPECT_NEAR(static_cast<double>(log.calls.front().llTotalTime), 2000.0, 60.0);
}

TEST_F(MovieImportTest, WmaImportConvertsToTheTargetAndCancels)
{
    std::string in = Wma(3.0);
    const std::string out = dir.file("out.wav");
    const WAVEFORMATEX target = PcmFormat(1, 22050, 16);
    log.cancelAt = 1;
    int status = 0;
    unsigned kind = 99;
    ASSERT_EQ(CreateWaveFileFromWmaFile(out.c_str(), &target, in.data(), &status, RecordProgress, &kind, nullptr), 1);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(kind, WMAIMPORT_DONE);
    EXPECT_EQ(log.calls.size(), 1u);
    // The first second only, as a 440 Hz mono sine at the new rate.
    const std::vector<std::int16_t> samples = WaveSamples(out);
    ASSERT_EQ(samples.size(), 22050u);
    const std::vector<double> y(samples.begin(), samples.end());
    const SineFitResult fit = FitSines(y, {440.0 / 22050}, 2000, 20000);
    EXPECT_GT(fit.amplitudes[0], 2000.0);
    EXPECT_LT(fit.residualRms, fit.amplitudes[0] * 0.05);
}

TEST_F(MovieImportTest, WmaImportFailuresTellTheirKind)
{
    std::string in = Wma();
    std::string missing = dir.file("none.wma");
    const WAVEFORMATEX target = PcmFormat(2, 44100, 16);
    unsigned kind = 0;
    EXPECT_EQ(CreateWaveFileFromWmaFile(dir.file("a.wav").c_str(), &target, missing.data(), nullptr, nullptr, &kind,
                                        nullptr), 0);
    EXPECT_EQ(kind, WMAIMPORT_CANNOT_OPEN);
    std::string web = "HTTP://example.invalid/a.wma";
    EXPECT_EQ(CreateWaveFileFromWmaFile(dir.file("b.wav").c_str(), &target, web.data(), nullptr, nullptr, &kind,
                                        nullptr), 0);
    EXPECT_EQ(kind, WMAIMPORT_CANNOT_OPEN);
    EXPECT_EQ(CreateWaveFileFromWmaFile(dir.file("no/such/folder.wav").c_str(), &target, in.data(), nullptr, nullptr,
                                        &kind, nullptr), 0);
    EXPECT_EQ(kind, WMAIMPORT_CANNOT_CREATE);
}

TEST_F(MovieImportTest, MovieAudioOfAVideoFileImportsConverted)
{
    std::string movie = Make("clip.mp4", "-f lavfi -i testsrc=size=64x48:rate=10:duration=2 -f lavfi -i "
                                         "sine=frequency=1000:sample_rate=48000:duration=2 -c:v mpeg4 -c:a aac "
                                         "-shortest");
    const std::string out = dir.file("movie.wav");
    const WAVEFORMATEX target = PcmFormat(2, 44100, 16);
    int status = 0;
    ASSERT_EQ(CreateWaveFileFromMovieFile(out.c_str(), &target, movie.data(), &status, RecordProgress), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ProbeStream(out, "sample_rate"), "44100");
    EXPECT_EQ(ProbeStream(out, "channels"), "2");
    EXPECT_NEAR(ProbeDuration(out), 2.0, 0.1);

    const std::vector<std::int16_t> samples = WaveSamples(out);
    std::vector<double> left;
    for (std::size_t i = 0; i < samples.size(); i += 2)
        left.push_back(samples[i]);
    const SineFitResult fit = FitSines(left, {1000.0 / 44100}, 4000, 80000);
    EXPECT_GT(fit.amplitudes[0], 3000.0);
    EXPECT_LT(fit.residualRms, fit.amplitudes[0] * 0.05);

    // The last call reports the whole duration as done.
    ASSERT_GE(log.calls.size(), 2u);
    EXPECT_EQ(log.calls.back().llTimeDone, log.calls.back().llTotalTime);
    EXPECT_NEAR(static_cast<double>(log.calls.back().llTotalTime), 2e7, 2e6);
}

TEST_F(MovieImportTest, MovieCancelAndLayoutByExtension)
{
    std::string movie = Make("tone.mkv", "-f lavfi -i sine=frequency=500:sample_rate=44100:duration=3 -ac 2 -c:a "
                                         "pcm_s16le");
    const WAVEFORMATEX same = PcmFormat(2, 44100, 16);
    log.cancelAt = 1;
    int status = 0;
    const std::string qrw = dir.file("a.qrw");
    ASSERT_EQ(CreateWaveFileFromMovieFile(qrw.c_str(), &same, movie.data(), &status, RecordProgress), 1);
    EXPECT_EQ(status, 7);
    // Cancelled: no closing call after the first block of 32768 source bytes.
    EXPECT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].llBytesDone, 32768);
    const std::vector<std::uint8_t> wide = FileBytes(qrw);
    ASSERT_GE(wide.size(), 4u);
    EXPECT_NE(std::string(wide.begin(), wide.begin() + 4), "RIFF");

    // Same format both sides: the decoded bytes unchanged, in the classic layout.
    log = {};
    const std::string upper = dir.file("b.QRW");
    ASSERT_EQ(CreateWaveFileFromMovieFile(upper.c_str(), &same, movie.data(), nullptr, nullptr), 1);
    const std::vector<std::uint8_t> classic = FileBytes(upper);
    EXPECT_EQ(std::string(classic.begin(), classic.begin() + 4), "RIFF");
    EXPECT_EQ(WaveSamples(upper), FfmpegDecode(movie, 44100, 2));
}

TEST_F(MovieImportTest, QueriesOfFormatLengthAndProtection)
{
    std::string in = Wma(2.0);
    std::string logPath = dir.file("trace.log");
    std::ofstream(logPath).put('>');
    WAVEFORMATEX format{};
    std::int64_t duration = 0;
    ASSERT_EQ(GetWaveFormatInMovieFile(in.data(), &format, &duration, logPath.data()), 1);
    EXPECT_EQ(format.nChannels, 2);
    EXPECT_EQ(format.nSamplesPerSec, 44100u);
    EXPECT_NEAR(static_cast<double>(duration), 2e7, 1e6);

    WAVEFORMATEX stored{};
    std::int64_t frames = 0;
    ASSERT_EQ(GetWaveInfoInMovieFile(&stored, &frames, nullptr, in.data()), 1);
    EXPECT_EQ(stored.wFormatTag, 0x161);
    EXPECT_EQ(stored.nSamplesPerSec, 44100u);
    EXPECT_NEAR(static_cast<double>(frames), 88200.0, 4410.0);

    EXPECT_EQ(vdIsDRM(in.data(), logPath.data()), 0);
    std::string missing = dir.file("missing.wma");
    EXPECT_EQ(vdIsDRM(missing.data(), logPath.data()), 0);
    const std::vector<std::uint8_t> trace = FileBytes(logPath);
    const std::string text(trace.begin(), trace.end());
    EXPECT_NE(text.find("\r\nWMA SUB B 4 (00000000)\r\nWMA SUB B 5\r\nWMA SUB B 6\r\nWMA SUB B 7 "), std::string::npos);
    EXPECT_NE(text.find("\r\nWMA SUB A 8 (00000000)\r\nWMA SUB A 10"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 13), "\r\nWMA SUB A 7");
}

TEST_F(MovieImportTest, MovieAudioIntoTheRecordingBuffer)
{
    std::string movie = Make("buffer.mkv", "-f lavfi -i sine=frequency=700:sample_rate=48000:duration=1.5 -ac 2 "
                                           "-c:a pcm_s16le");
    const WAVEFORMATEX target = PcmFormat(2, 48000, 16);
    CQVTAudioMemoryBufferManager buffer;
    const std::string spill = dir.file("spill.wav");
    ASSERT_EQ(buffer.Create(&target, spill.c_str(), 0, 4096, INT64_MAX, nullptr, nullptr), 1);
    int status = 0;
    ASSERT_EQ(PutAudioMemBufFromMovieFile(&buffer, &target, movie.data(), &status, RecordProgress), 1);
    EXPECT_EQ(status, 0);
    const std::vector<std::int16_t> reference = FfmpegDecode(movie, 48000, 2);
    ASSERT_EQ(buffer.GetSampleData_Begin(0), 1);
    std::vector<std::int16_t> held(reference.size() + 64);
    const int frames = buffer.GetSampleData(held.data(), static_cast<int>(held.size() / 2));
    buffer.GetSampleData_End();
    ASSERT_EQ(static_cast<std::size_t>(frames) * 2, reference.size());
    held.resize(reference.size());
    EXPECT_EQ(held, reference);
    // Progress tells the stream's time, rising, without a closing call.
    ASSERT_GE(log.calls.size(), 2u);
    EXPECT_GT(log.calls[1].llTimeDone, log.calls[0].llTimeDone);
    EXPECT_LT(log.calls.back().llTimeDone, log.calls.back().llTotalTime);

    // A buffer that refuses blocks (full, and its spill file cannot be made) fails the import.
    CQVTAudioMemoryBufferManager full;
    const std::string nowhere = dir.file("no/such/folder/spill.wav");
    ASSERT_EQ(full.Create(&target, nowhere.c_str(), 0, 1024, 2048, nullptr, nullptr), 1);
    EXPECT_EQ(PutAudioMemBufFromMovieFile(&full, &target, movie.data(), nullptr, nullptr), 0);
}

// The file with a content encryption object added to its header by hand:
// the object's identifier, its size and an empty body of four length fields.
std::string WithEncryptionObject(const std::string& path)
{
    std::vector<std::uint8_t> bytes = FileBytes(path);
    const std::uint8_t guid[16] = {0xFB, 0xB3, 0x11, 0x22, 0x23, 0xBD, 0xD2, 0x11,
                                   0xB4, 0xB7, 0x00, 0xA0, 0xC9, 0x55, 0xFC, 0x6E};
    std::vector<std::uint8_t> object(guid, guid + 16);
    const std::uint64_t objectBytes = 24 + 16;
    for (int i = 0; i < 8; ++i)
        object.push_back(static_cast<std::uint8_t>(objectBytes >> (8 * i)));
    object.resize(objectBytes, 0);
    std::uint64_t header = 0;
    std::uint32_t count = 0;
    std::memcpy(&header, bytes.data() + 16, 8);
    std::memcpy(&count, bytes.data() + 24, 4);
    header += objectBytes;
    ++count;
    std::memcpy(bytes.data() + 16, &header, 8);
    std::memcpy(bytes.data() + 24, &count, 4);
    bytes.insert(bytes.begin() + 30, object.begin(), object.end());
    const std::string out = path + ".protected.wma";
    std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return out;
}

TEST_F(MovieImportTest, AnEncryptedHeaderIsProtected)
{
    std::string protectedFile = WithEncryptionObject(Wma());
    EXPECT_EQ(vdIsDRM(protectedFile.data(), nullptr), 1);
    // ffprobe still reads the header we changed.
    EXPECT_EQ(ProbeStream(protectedFile, "codec_name"), "wmav2");
}

}  // namespace
