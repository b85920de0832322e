// One-bit recording through the controller on the test driver: natively and
// over PCM, into the memory target's DSF file, and the meters of a one-bit input.
#include "AsioControllerFixture.h"

#include "asio/asiodriver.h"
#include "asio/testdriver.h"
#include "playback/WaveOperation.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"

#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/RecordingBuffer.h"

#include "shell/SettingsStore.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr int kDsd64 = 64 * 44100;
constexpr std::size_t kDsfHeader = 92;
constexpr std::size_t kDsfBlock = 4096;

unsigned char Reversed(unsigned char value)
{
    unsigned char out = 0;
    for (int bit = 0; bit < 8; ++bit)
        out = static_cast<unsigned char>(out | (((value >> bit) & 1) << (7 - bit)));
    return out;
}

// Each channel's DSD bytes in time order: 256 different values, so one byte
// tells where in the pattern a recording starts.
unsigned char PatternByte(int channel, std::size_t k)
{
    return static_cast<unsigned char>(channel == 0 ? k * 37 + 11 : k * 53 + 200);
}

// Where a driver sample keeps its DSD-over-PCM marker and DSD bytes.
struct DriverCase {
    const char* name;
    ASIOSampleType type;
    long bufferFrames;
    double driverRate;
    int sampleBytes;  // 0: native, every buffer byte is DSD
    int marker;
    int first;
    int second;  // -1: one DSD byte per sample
    // The driver holds the first sample of a byte in bit 7 (the file in bit 0).
    bool msbFirst;
    int bitRate;
};

// One channel's input as the driver presents it: the pattern's 256 bytes,
// packed in the type, with markers alternating frame by frame.
std::vector<unsigned char> DriverPattern(const DriverCase& c, int channel)
{
    std::vector<unsigned char> out;
    auto driverByte = [&](std::size_t k) {
        const unsigned char b = PatternByte(channel, k);
        return c.msbFirst ? Reversed(b) : b;
    };
    if (c.sampleBytes == 0) {
        for (std::size_t k = 0; k < 256; ++k)
            out.push_back(driverByte(k));
        return out;
    }
    const int perFrame = c.second < 0 ? 1 : 2;
    // An even frame count keeps the markers alternating where the pattern repeats.
    for (std::size_t f = 0; f < 256 / static_cast<std::size_t>(perFrame); ++f) {
        std::vector<unsigned char> sample(static_cast<std::size_t>(c.sampleBytes), 0);
        sample[static_cast<std::size_t>(c.marker)] = f % 2 ? 0xFA : 0x05;
        sample[static_cast<std::size_t>(c.first)] = driverByte(perFrame * f);
        if (perFrame == 2)
            sample[static_cast<std::size_t>(c.second)] = driverByte(2 * f + 1);
        out.insert(out.end(), sample.begin(), sample.end());
    }
    return out;
}

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t LittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int width)
{
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// One channel's bytes of a two-channel DSF file (4096-byte blocks, channel 0 first).
std::vector<unsigned char> DsfChannel(const std::vector<unsigned char>& file, int channel, std::size_t bytes)
{
    std::vector<unsigned char> out;
    for (std::size_t k = 0; k < bytes; ++k) {
        const std::size_t at = kDsfHeader + (k / kDsfBlock) * 2 * kDsfBlock + channel * kDsfBlock + k % kDsfBlock;
        out.push_back(file.at(at));
    }
    return out;
}

std::string ProbeStream(const std::string& path)
{
    const std::string command = "ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,"
                                "channels -of default=noprint_wrappers=1 '" + path + "' 2>&1";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe))
            text += line;
        pclose(pipe);
    }
    return text;
}

class AsioDsdRecordingTest : public AsioControllerTest {
protected:
    std::shared_ptr<AsioTestDriverState> Register(const DriverCase& c, std::vector<std::vector<unsigned char>> input)
    {
        AsioTestDriverSetup setup;
        setup.type = c.type;
        setup.bufferSize = c.bufferFrames;
        setup.rates = {c.driverRate};
        setup.inputPatterns = std::move(input);
        auto state = std::make_shared<AsioTestDriverState>(setup);
        AsioRegisterTestDriver("Test", state);
        return state;
    }

    // An empty document of a DSD-native file at that bit rate, over 44.1 kHz.
    void UseDsdDocument(int bitRate)
    {
        document = std::make_unique<WaveDocument>("", 0, 44100, 16, 2);
        document->Dsd().dsdRate = bitRate / 16;
    }

    // A memory target whose one-bit input goes to take.dsf.
    bool CreateTake(CQVTAudioMemoryBufferManager* buffer)
    {
        const CQVTWAVEFORMATEX format(2, 44100, 16, 0);
        return buffer->Create(&format, Path("spill.wav").c_str(), 1, 0x40000, kOpenEnd, nullptr,
                              Path("take.dsf").c_str()) != 0;
    }

    // Records bytesPerChannel bytes of each channel into the DSF file; false
    // when the recording did not end by itself.
    bool Record(CQVTAudioMemoryBufferManager* buffer, std::int64_t bytesPerChannel)
    {
        const CQVTWAVEFORMATEX format(2, 44100, 16, 0);
        if (!CreateTake(buffer))
            return false;
        const std::size_t ends = window.kinds.size();
        if (controller.StartRecording(buffer, 0, &format, bytesPerChannel, document.get(), 0, kOpenEnd,
                                      window.m_hWnd, 0, 0) != kOperationStarted)
            return false;
        const bool ended = winui::PumpUntil([&] { return window.kinds.size() > ends; }, 10000);
        controller.StopOperation(kInputSlot);
        return ended;
    }

    std::unique_ptr<WaveDocument> document;
};

} // namespace

// Every byte the driver delivers lands in the file in order, low bit first,
// without the markers; the length limit cuts inside a driver buffer.
TEST_F(AsioDsdRecordingTest, TheRecordingHoldsTheDriversBytesNativelyAndOverPcm)
{
    const DriverCase cases[] = {
        {"native MSB first", ASIOSTDSDInt8MSB1, 2048, kDsd64, 0, -1, -1, -1, true, kDsd64},
        {"native LSB first, 125 bytes a buffer", ASIOSTDSDInt8LSB1, 1000, kDsd64, 0, -1, -1, -1, false, kDsd64},
        {"over 24-bit little endian, odd buffers", ASIOSTInt24LSB, 127, kDsd64 / 16.0, 3, 2, 1, 0, true, kDsd64},
        {"over 32-bit big endian", ASIOSTInt32MSB, 128, kDsd64 / 16.0, 4, 0, 1, 2, true, kDsd64},
    };
    // Three whole file blocks and part of a fourth, odd: cut inside a frame over PCM.
    constexpr std::int64_t kBytes = 3 * kDsfBlock + 1001;
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.name);
        Register(c, {DriverPattern(c, 0), DriverPattern(c, 1)});
        UseDsdDocument(c.bitRate);
        CQVTAudioMemoryBufferManager buffer;
        ASSERT_TRUE(Record(&buffer, kBytes));
        EXPECT_EQ(buffer.GetWaveFormatPtr()->nSamplesPerSec, static_cast<DWORD>(c.bitRate));
        buffer.Destroy();

        const std::vector<unsigned char> file = ReadFile(Path("take.dsf"));
        ASSERT_EQ(file.size(), kDsfHeader + 8 * kDsfBlock) << "four groups of two blocks";
        EXPECT_EQ(LittleEndian(file, 56, 4), static_cast<std::uint64_t>(c.bitRate)) << "sampling frequency";
        EXPECT_EQ(LittleEndian(file, 64, 8), static_cast<std::uint64_t>(8 * kBytes)) << "sample count";
        const std::vector<unsigned char> left = DsfChannel(file, 0, kBytes);
        const std::vector<unsigned char> right = DsfChannel(file, 1, kBytes);
        // The recording starts where the driver stood at the input's start.
        std::size_t start = 0;
        while (start < 256 && PatternByte(0, start) != left[0])
            ++start;
        ASSERT_LT(start, 256u);
        for (std::size_t k = 0; k < static_cast<std::size_t>(kBytes); ++k) {
            ASSERT_EQ(left[k], PatternByte(0, start + k)) << "left byte " << k;
            ASSERT_EQ(right[k], PatternByte(1, start + k)) << "right byte " << k;
        }
        // Past the sample count the last block is the writer's padding.
        EXPECT_EQ(file.at(kDsfHeader + 6 * kDsfBlock + 1001), 0x69);
        const std::string probe = ProbeStream(Path("take.dsf"));
        EXPECT_NE(probe.find("codec_name=dsd_lsbf_planar"), std::string::npos) << probe;
        EXPECT_NE(probe.find("sample_rate=" + std::to_string(c.bitRate / 8)), std::string::npos) << probe;
        EXPECT_NE(probe.find("channels=2"), std::string::npos) << probe;
        CloseAsioDriver();
        AsioUnregisterDriver("Test");
    }
}

// Monitoring a one-bit input: the meters show it converted to PCM, a channel
// of all ones near full scale and an idle one near silence, in whole PCM
// frames also when one driver buffer holds a fraction of a frame.
TEST_F(AsioDsdRecordingTest, TheMetersShowTheOneBitInputAsPcm)
{
    const DriverCase cases[] = {
        {"native MSB first", ASIOSTDSDInt8MSB1, 2048, kDsd64, 0, -1, -1, -1, true, kDsd64},
        {"over 24-bit little endian, 31.75 PCM frames a buffer", ASIOSTInt24LSB, 127, kDsd64 / 16.0, 3, 2, 1, 0,
         true, kDsd64},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int sampleBytes = c.sampleBytes ? c.sampleBytes : 1;
        std::vector<unsigned char> ones(static_cast<std::size_t>(2 * sampleBytes), 0xFF);
        std::vector<unsigned char> idle(static_cast<std::size_t>(2 * sampleBytes), 0x69);
        if (c.sampleBytes) {
            // Keep the markers: a stream of ones is still DSD over PCM.
            for (auto* pattern : {&ones, &idle}) {
                (*pattern)[static_cast<std::size_t>(c.marker)] = 0x05;
                (*pattern)[static_cast<std::size_t>(c.sampleBytes + c.marker)] = 0xFA;
            }
        }
        Register(c, {ones, idle});
        UseDsdDocument(c.bitRate);
        const CQVTWAVEFORMATEX format(2, 44100, 16, 0);
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.isInput = 1;
        request.deviceIndex = 0;
        request.format = &format;
        request.document = document.get();
        request.rangeEnd = kOpenEnd;
        request.recordLimit = kOpenEnd;
        ASSERT_EQ(controller.StartInputOperation(&request, 0), 1);
        CQVTNewImmWaveOperation* input = controller.GetInputOperation();
        ASSERT_NE(input, nullptr);
        float left = 0.0f;
        float right = 0.0f;
        // Past the converter's filter delay the levels hold still.
        winui::PumpUntil(
            [&] {
                int valid = 0;
                const QVTFLOATMETER meter = input->_GetFloatMeter64(input->GetTransStructPtr(), 0, &valid, FMLatest);
                if (controller.GetInputFramesReceived(input) > 44100 / 4) {
                    left = std::max(left, meter.left);
                    right = std::max(right, meter.right);
                }
                return controller.GetInputFramesReceived(input) > 44100 / 2;
            },
            10000);
        EXPECT_GT(controller.GetInputFramesReceived(input), 44100 / 2);
        EXPECT_GT(left, 0.8f);
        EXPECT_LT(right, 0.02f);
        controller.StopOperation(kInputSlot);
        CloseAsioDriver();
        AsioUnregisterDriver("Test");
    }
}

// One sample a byte cannot be written as eight samples a byte, and a PCM
// container without room for a marker and two DSD bytes would record half the
// document's bit rate: refused as a format the device does not support, no file.
TEST_F(AsioDsdRecordingTest, ADriverThatCannotCarryTheDocumentsBitRateIsNotRecorded)
{
    const DriverCase cases[] = {
        {"NER8", ASIOSTDSDInt8NER8, 256, kDsd64, 0, -1, -1, -1, false, kDsd64},
        {"16-bit over PCM", ASIOSTInt16LSB, 128, kDsd64 / 16.0, 2, 1, 0, -1, true, kDsd64},
        {"20 of 32 bits over PCM", ASIOSTInt32MSB20, 128, kDsd64 / 16.0, 4, 0, 1, -1, true, kDsd64},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.name);
        Register(c, {});
        UseDsdDocument(c.bitRate);
        CQVTAudioMemoryBufferManager buffer;
        const CQVTWAVEFORMATEX format(2, 44100, 16, 0);
        ASSERT_TRUE(CreateTake(&buffer));
        EXPECT_EQ(controller.StartRecording(&buffer, 0, &format, 4096, document.get(), 0, kOpenEnd, window.m_hWnd, 0,
                                            0),
                  kOperationOutputFormat);
        EXPECT_EQ(controller.GetInputOperation(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(Path("take.dsf")));
        buffer.Destroy();
        CloseAsioDriver();
        AsioUnregisterDriver("Test");
    }
}

// A PCM document played while a one-bit recording runs joins the one-bit
// stream with nothing it can play there: its buffer idles, its data ends at
// once (the monitored input comes back after it) and it reports its end.
TEST_F(AsioDsdRecordingTest, PcmPlaybackJoiningAOneBitRecordingIdlesInsteadOfRepeatingABuffer)
{
    // 125 bytes a buffer against a 256-byte pattern: no two buffers of input alike.
    const DriverCase c{"native MSB first", ASIOSTDSDInt8MSB1, 1000, kDsd64, 0, -1, -1, -1, true, kDsd64};
    auto state = Register(c, {DriverPattern(c, 0), DriverPattern(c, 1)});
    UseDsdDocument(c.bitRate);
    CQVTAudioMemoryBufferManager buffer;
    const CQVTWAVEFORMATEX format(2, 44100, 16, 0);
    ASSERT_TRUE(CreateTake(&buffer));
    ASSERT_EQ(controller.StartRecording(&buffer, 0, &format, 1 << 24, document.get(), 0, kOpenEnd, window.m_hWnd, 0,
                                        0),
              kOperationStarted);
    // The recording's input comes back out: the buffer the output holds is always input.
    SetAsioDirectMonitor(1);
    ASSERT_TRUE(winui::PumpUntil([&] { return state->SwitchCount() > 20; }, 5000));
    state->Clear();

    WritePlainWave(Path("tone.wav"), 2, 44100, 16, std::vector<std::int32_t>(2 * 44100, 1000));
    const std::unique_ptr<WaveDocument> pcm = DocumentOf(Path("tone.wav"), 44100);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = pcm.get();
    request.deviceIndex = GetOutputDeviceId();
    request.format = &format;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.notifyWindow = window.m_hWnd;
    const std::size_t ends = window.kinds.size();
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    ASSERT_TRUE(winui::PumpUntil([&] { return window.kinds.size() > ends; }, 2000)) << "the end, at once";
    const std::size_t switches = state->SwitchCount();
    ASSERT_TRUE(winui::PumpUntil([&] { return state->SwitchCount() > switches + 6; }, 5000));
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    SetAsioDirectMonitor(0);
    controller.StopOperation(kInputSlot);
    buffer.Destroy();

    const std::vector<unsigned char> left = state->Captured(0);
    constexpr std::size_t kBuffer = 125;
    ASSERT_GE(left.size(), 8 * kBuffer);
    std::size_t idleBuffers = 0;
    for (std::size_t at = 0; at + kBuffer <= left.size(); at += kBuffer) {
        const auto begin = left.begin() + static_cast<std::ptrdiff_t>(at);
        if (std::all_of(begin, begin + kBuffer, [](unsigned char b) { return b == 0x96; }))
            ++idleBuffers;
        else if (at >= kBuffer)
            ASSERT_FALSE(std::equal(begin, begin + kBuffer, begin - kBuffer)) << "buffer " << at / kBuffer << " again";
    }
    EXPECT_GE(idleBuffers, 1u) << "the output's own buffer idles";
    CloseAsioDriver();
    AsioUnregisterDriver("Test");
}
