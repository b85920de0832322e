// Raw, AIFF, compressed-WAVE, float-WAVE and DSD sources turned into PCM work
// files: samples against the tools' own decode, work-file names, progress,
// cancel and failure.
#include "document/ImportConverters.h"
#include "document/ImportDsdConverter.h"
#include "document/ImportPcmConverters.h"

#include "ImportFixtures.h"
#include "VxWaveCore/WaveFile.h"
#include "winui/Session.h"

#include <climits>
#include <functional>

namespace {

using Bytes = std::vector<unsigned char>;

struct PercentLog {
    std::vector<UINT> captions;
    std::vector<HWND> owners;
    std::int64_t high = 0;
    std::int64_t position = 0;
    std::int64_t cancelAt = LLONG_MAX; // the dialog reports a cancel from this position on
    bool alive = false;
};

class RecordingPercentDialog : public ConvertProgress {
public:
    explicit RecordingPercentDialog(PercentLog& log) : log_(log) { log_.alive = true; }
    ~RecordingPercentDialog() override { log_.alive = false; }
    void SetRange(std::int64_t, std::int64_t high) override { log_.high = high; }
    void OffsetPos(std::int64_t delta) override { log_.position += delta; }
    bool Cancelled() const override { return log_.position >= log_.cancelAt; }

private:
    PercentLog& log_;
};

class PercentDisplays : public RecordingDisplays {
public:
    PercentLog percent;
    std::unique_ptr<ConvertProgress> CreatePercentDialog(UINT captionId, HWND owner) override
    {
        percent.captions.push_back(captionId);
        percent.owners.push_back(owner);
        return std::make_unique<RecordingPercentDialog>(percent);
    }
};

class PcmImport : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        SetImportProgressDisplays(&percentDisplays);
        if (!HaveTool("sox") || !HaveTool("ffmpeg"))
            GTEST_SKIP() << "sox and ffmpeg are needed";
        tone = media.file("tone.wav");
        ASSERT_TRUE(MakeToneWave(tone, 0.5, 44100, 2, 16));
    }
    void TearDown() override { SetRawFormatDialog(nullptr); ImportTest::TearDown(); }

    // sox from the tone with these output options.
    std::string Sox(const std::string& options, const std::string& name)
    {
        const std::string out = media.file(name);
        EXPECT_TRUE(RunTool("sox -D " + Quoted(tone) + " " + options + " " + Quoted(out)));
        return out;
    }
    // What sox itself decodes a file to, as headerless little-endian samples
    // of the bits (8-bit unsigned, as in a WAVE file).
    Bytes SoxRaw(const std::string& source, int bits)
    {
        const std::string out = media.file("expected.raw");
        EXPECT_TRUE(RunTool("sox -D " + Quoted(source) + " -t raw -e " + (bits == 8 ? "unsigned" : "signed") +
                            " -b " + std::to_string(bits) + " -L " + Quoted(out)));
        return ReadAllBytes(out);
    }

    PercentDisplays percentDisplays;
    std::string tone;
};

TEST_F(PcmImport, RawFilesImportWithTheGivenFormat)
{
    const struct {
        int bits;
        int byteOrder;
        const char* soxOrder;
    } cases[] = {{8, 0, "-L"}, {16, 1, "-B"}, {24, 0, "-L"}, {24, 1, "-B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bit, order " << c.byteOrder);
        const std::string raw =
            Sox(std::string("-t raw -e signed -b ") + std::to_string(c.bits) + " " + c.soxOrder, "tone.raw");
        std::string workPath;
        int order = c.byteOrder;
        ASSERT_EQ(ImportRawFile(raw.c_str(), workPath, 44100, c.bits, 2, &order), kRawImportDone);
        // A raw work file keeps the bare name.
        EXPECT_EQ(workPath, work.path() + "/QR_0000.tmp");
        const WaveData w = ReadWave(workPath);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.tag, WAVE_FORMAT_PCM);
        EXPECT_EQ(w.channels, 2);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, c.bits);
        EXPECT_EQ(w.data, SoxRaw(tone, c.bits));
        std::filesystem::remove(workPath);
    }
    EXPECT_EQ(percentDisplays.percent.captions, std::vector<UINT>(4, 20404));
    EXPECT_EQ(percentDisplays.percent.position, 4 * 100);
    EXPECT_FALSE(percentDisplays.percent.alive);
}

TEST_F(PcmImport, RawFormatDialogWhenTheGivenFormatIsIncomplete)
{
    const std::string raw = Sox("-t raw -e signed -b 8 -c 1 -r 22050", "mono8.raw");
    std::vector<RawFormatChoice> shown;
    bool accept = false;
    SetRawFormatDialog([&](HWND, RawFormatChoice& choice) {
        shown.push_back(choice);
        choice.rateIndex = 4; // 22050
        choice.bitsIndex = 0;
        choice.channelIndex = 0;
        choice.byteOrder = 1;
        return accept;
    });
    std::string workPath;
    int order = 1;
    // Rate 0 and 12 bits both ask; a cancel is a silent 3.
    EXPECT_EQ(ImportRawFile(raw.c_str(), workPath, 0, 16, 2, &order), kRawImportCancelled);
    EXPECT_EQ(ImportRawFile(raw.c_str(), workPath, 22050, 12, 1, &order), kRawImportCancelled);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].byteOrder, 1) << "preset with the caller's byte order";
    EXPECT_EQ(order, 1);
    EXPECT_TRUE(WorkFolderEmpty());

    accept = true;
    order = 0;
    ASSERT_EQ(ImportRawFile(raw.c_str(), workPath, 0, 0, 0, &order), kRawImportDone);
    EXPECT_EQ(order, 1) << "the dialog's byte order goes back to the caller";
    const WaveData w = ReadWave(workPath);
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 8);
    // Signed raw bytes become the unsigned bytes of an 8-bit WAVE.
    Bytes expected = ReadAllBytes(raw);
    for (unsigned char& b : expected)
        b ^= 0x80;
    EXPECT_EQ(w.data, expected);

    SetRawFormatDialog(nullptr);
    EXPECT_EQ(ImportRawFile(raw.c_str(), workPath, 0, 16, 2, &order), 0) << "no dialog to ask";
    EXPECT_EQ(ImportRawFile(media.file("missing.raw").c_str(), workPath, 44100, 16, 2, &order), 0);
}

TEST_F(PcmImport, RawDataEndsAtTheLastWholeFrame)
{
    Bytes raw(43);
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<unsigned char>(i * 5);
    const std::string path = media.file("odd.raw");
    WriteAllBytes(path, raw);
    std::string workPath;
    int order = 0;
    ASSERT_EQ(ImportRawFile(path.c_str(), workPath, 8000, 16, 2, &order), kRawImportDone);
    EXPECT_EQ(ReadWave(workPath).data, Bytes(raw.begin(), raw.begin() + 40));

    WriteAllBytes(path, Bytes(3, 1));
    std::filesystem::remove(workPath);
    EXPECT_EQ(ImportRawFile(path.c_str(), workPath, 8000, 16, 2, &order), 0) << "not one frame";
    EXPECT_TRUE(WorkFolderEmpty());
}

TEST_F(PcmImport, CancelledRawImportLeavesNoWorkFile)
{
    const std::string raw = Sox("-t raw -e signed -b 16", "tone.raw");
    percentDisplays.percent.cancelAt = 40;
    std::string workPath = "unchanged";
    int order = 0;
    EXPECT_EQ(ImportRawFile(raw.c_str(), workPath, 44100, 16, 2, &order), 0);
    EXPECT_EQ(workPath, "unchanged");
    EXPECT_TRUE(WorkFolderEmpty());
}

TEST_F(PcmImport, AiffFilesConvertAsSoxDecodesThem)
{
    for (int bits : {8, 16, 24}) {
        SCOPED_TRACE(bits);
        const std::string aiff = Sox("-b " + std::to_string(bits), "tone.aiff");
        std::string path;
        ASSERT_NE(ConvertAiffToWave(aiff.c_str(), path, nullptr, nullptr), 0);
        EXPECT_EQ(path, work.path() + "/QR_0000.tmp") << "an empty path takes a new work name";
        const WaveData w = ReadWave(path);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.bits, bits);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.data, SoxRaw(aiff, bits));
        std::filesystem::remove(path);
    }
    // A given path is written as it is.
    const std::string aiff = Sox("-b 16", "tone.aiff");
    std::string path = media.file("track.wav");
    ASSERT_NE(ConvertAiffToWave(aiff.c_str(), path, nullptr, nullptr), 0);
    EXPECT_EQ(path, media.file("track.wav"));
    EXPECT_EQ(ReadWave(path).data, SoxRaw(aiff, 16));
    EXPECT_TRUE(WorkFolderEmpty());
}

TEST_F(PcmImport, AiffConversionFailuresLeaveNoFile)
{
    const std::string aifc = Sox("-t aifc", "tone.aifc");
    const std::string aiff = Sox("-b 16", "tone.aiff");
    std::string path;
    EXPECT_EQ(ConvertAiffToWave(aifc.c_str(), path, nullptr, nullptr), 0) << "AIFF-C is not read";
    EXPECT_EQ(ConvertAiffToWave(tone.c_str(), path, nullptr, nullptr), 0);
    EXPECT_EQ(path, "");

    std::vector<int> percents;
    auto stopAtHalf = [](int percent, void* context) {
        static_cast<std::vector<int>*>(context)->push_back(percent);
        return percent < 50 ? 1 : 0;
    };
    EXPECT_EQ(ConvertAiffToWave(aiff.c_str(), path, stopAtHalf, &percents), 0);
    ASSERT_FALSE(percents.empty());
    EXPECT_GE(percents.back(), 50);
    EXPECT_EQ(path, "");
    EXPECT_TRUE(WorkFolderEmpty());
}

TEST_F(PcmImport, CompressedWavesImportAsTheToolsDecodeThem)
{
    const struct {
        const char* name;
        const char* command; // ffmpeg codec or sox encoding
        bool ffmpeg;
        WORD tag;
        bool soxDecodes; // ffmpeg's IMA decoder rounds differently from the reference's
    } cases[] = {
        {"ms adpcm", "adpcm_ms", true, WAVE_FORMAT_ADPCM, false},
        {"ima adpcm", "adpcm_ima_wav", true, WAVE_FORMAT_DVI_ADPCM, true},
        {"a-law", "a-law", false, WAVE_FORMAT_ALAW, false},
        {"mu-law", "u-law", false, WAVE_FORMAT_MULAW, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string coded = media.file("coded.wav");
        ASSERT_TRUE(c.ffmpeg ? RunTool("ffmpeg -nostdin -v error -y -i " + Quoted(tone) + " -c:a " + c.command + " " +
                                       Quoted(coded))
                             : RunTool("sox " + Quoted(tone) + " -e " + c.command + " " + Quoted(coded)));
        std::string workPath;
        ASSERT_NE(ImportCompressedWave(coded.c_str(), workPath, Owner(), c.tag), 0);
        EXPECT_EQ(workPath, work.path() + "/QR_0000.tmp.wav");
        const WaveData w = ReadWave(workPath);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.tag, WAVE_FORMAT_PCM);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(AsS16(w.data), c.soxDecodes ? AsS16(SoxRaw(coded, 16)) : FfmpegS16(coded, media.file("expected.raw")));
        std::filesystem::remove(workPath);
    }
    EXPECT_EQ(percentDisplays.percent.captions, std::vector<UINT>(4, 20404));
    EXPECT_FALSE(percentDisplays.percent.alive);

    // No owner, no dialog; a wrong tag or a cancel leaves nothing.
    const std::string alaw = Sox("-e a-law", "alaw.wav");
    std::string workPath;
    EXPECT_NE(ImportCompressedWave(alaw.c_str(), workPath, nullptr, WAVE_FORMAT_ALAW), 0);
    EXPECT_EQ(percentDisplays.percent.captions.size(), 4u);
    std::filesystem::remove(workPath);
    EXPECT_EQ(ImportCompressedWave(alaw.c_str(), workPath, Owner(), WAVE_FORMAT_ADPCM), 0);
    percentDisplays.percent.position = 0;
    percentDisplays.percent.cancelAt = 1000;
    EXPECT_EQ(ImportCompressedWave(alaw.c_str(), workPath, Owner(), WAVE_FORMAT_ALAW), 0);
    EXPECT_TRUE(WorkFolderEmpty());
}

TEST_F(PcmImport, FloatWavesConvertToIntegerPcm)
{
    const std::string floatWave = Sox("-e floating-point -b 32", "float.wav");
    ASSERT_EQ(ReadWave(floatWave).tag, WAVE_FORMAT_IEEE_FLOAT);
    for (int bits : {16, 24}) {
        SCOPED_TRACE(bits);
        std::string workPath;
        ASSERT_NE(ConvertToPcmWave(floatWave.c_str(), workPath, bits), 0);
        EXPECT_EQ(workPath, work.path() + "/QR_0000.tmp.wav");
        const WaveData w = ReadWave(workPath);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.tag, WAVE_FORMAT_PCM);
        EXPECT_EQ(w.bits, bits);
        const Bytes expected = SoxRaw(floatWave, bits);
        ASSERT_EQ(w.data.size(), expected.size());
        // Rounding half toward zero may differ from sox's by one step.
        const int bytes = bits / 8;
        int worst = 0;
        for (std::size_t i = 0; i + bytes <= expected.size(); i += bytes) {
            auto value = [&](const Bytes& b) {
                std::int32_t v = 0;
                for (int k = 0; k < bytes; ++k)
                    v |= static_cast<std::int32_t>(b[i + k]) << (8 * k + 8 * (4 - bytes));
                return v >> (8 * (4 - bytes));
            };
            worst = std::max(worst, std::abs(value(w.data) - value(expected)));
        }
        EXPECT_LE(worst, 1);
        std::filesystem::remove(workPath);
    }
    EXPECT_EQ(percentDisplays.percent.captions, std::vector<UINT>(2, 20404));

    // The caller's callback, and a cancel through it or the dialog.
    std::vector<int> percents;
    auto record = [](int percent, void* context) {
        static_cast<std::vector<int>*>(context)->push_back(percent);
        return percent < 60 ? 1 : 0;
    };
    std::string workPath;
    EXPECT_EQ(ConvertToPcmWaveEx(floatWave.c_str(), workPath, 24, nullptr, record, &percents), 0);
    ASSERT_FALSE(percents.empty());
    EXPECT_GE(percents.back(), 60);
    EXPECT_EQ(percentDisplays.percent.captions.size(), 2u) << "no owner, no dialog";
    percentDisplays.percent.position = 0;
    percentDisplays.percent.cancelAt = 30;
    EXPECT_EQ(ConvertToPcmWaveEx(floatWave.c_str(), workPath, 16, Owner(), nullptr, nullptr), 0);
    EXPECT_EQ(ConvertToPcmWave(tone.c_str(), workPath, 16), 0) << "not a float WAVE";
    const std::string doubles = Sox("-e floating-point -b 64", "double.wav");
    ASSERT_EQ(ReadWave(doubles).tag, WAVE_FORMAT_IEEE_FLOAT);
    EXPECT_EQ(ConvertToPcmWave(doubles.c_str(), workPath, 16), 0) << "64-bit floats are not 32-bit ones";
    EXPECT_TRUE(WorkFolderEmpty());
}

// A DSD library that writes a ramp of the asked format through the handle.
struct FakeDsd {
    static inline int result = 0;
    static inline int frames = 3000;
    static inline int stopped = 0;
    static inline std::int64_t clipped = 0;
    static int Decode(LPCSTR, HFILE_D file, DsdProgressFunc progress, void* context, int, int bits,
                      std::int64_t* clippedOut)
    {
        *clippedOut = clipped;
        for (int step = 1; step <= 4; ++step) {
            if (!progress(step * 25, context)) {
                ++stopped;
                return -1;
            }
        }
        if (result != 0)
            return result;
        Bytes pcm;
        for (int i = 0; i < frames * 2; ++i)
            for (int b = 0; b < bits / 8; ++b)
                pcm.push_back(static_cast<unsigned char>((i * 7) >> (8 * b)));
        return mmioWrite_D(file, pcm.data(), static_cast<std::int64_t>(pcm.size())) ==
                       static_cast<std::int64_t>(pcm.size())
                   ? 0
                   : 29;
    }
};

class DsdImport : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        FakeDsd::result = 0;
        FakeDsd::stopped = 0;
        FakeDsd::clipped = 0;
        source = media.file("song.dsf");
        WriteAllBytes(source, Bytes(64, 'D'));
    }
    const ImportDsdServices fake{FakeDsd::Decode};
    std::string source;
};

TEST_F(DsdImport, DecodesIntoTheChosenLayout)
{
    std::string workPath;
    int status = 5;
    ASSERT_EQ(DsdToPcmFile(source.c_str(), workPath, false, &status, Owner(), 2, 44100, 16, -1, true, fake), 1);
    EXPECT_EQ(status, kImportStatusNone);
    EXPECT_EQ(workPath, work.path() + "/QR_0000.tmp.wav");
    EXPECT_EQ(displays.r.dialogCaptions, std::vector<UINT>{20420});
    const WaveData w = ReadWave(workPath);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.data.size(), 3000u * 4);

    // The own 64-bit layout, without an owner: the status-bar pane.
    ASSERT_EQ(DsdToPcmFile(source.c_str(), workPath, true, &status, nullptr, 2, 48000, 24, 20008, true, fake), 1);
    EXPECT_EQ(workPath, work.path() + "/QR_0001.tmp.qrw");
    EXPECT_EQ(displays.r.statusBegins, 1);
    EXPECT_EQ(displays.r.statusSteps.back(), 100);
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    int openStatus = 0;
    const HFILE_D file = wvOpenFileAndSeek_D(workPath.c_str(), 0, &format, &frames, nullptr, MMIO_READ, nullptr,
                                             nullptr, nullptr, &openStatus);
    ASSERT_NE(file, 0u);
    mmioClose_D(file, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ReadBytesAt(workPath, 0, 4).data()), 4), "QRIF");
    EXPECT_EQ(format.nSamplesPerSec, 48000u);
    EXPECT_EQ(format.wBitsPerSample, 24);
    EXPECT_EQ(frames, 3000);

    // Without make name the caller's path is the target.
    std::string given = media.file("given.wav");
    ASSERT_EQ(DsdToPcmFile(source.c_str(), given, false, &status, nullptr, 2, 44100, 16, -1, false, fake), 1);
    EXPECT_EQ(given, media.file("given.wav"));
    EXPECT_TRUE(ReadWave(given).ok);
}

TEST_F(DsdImport, CancelAndErrorsLeaveNoFile)
{
    MessageBoxes boxes;
    std::string workPath;
    int status = 0;
    displays.r.cancelAtPercent = 50;
    EXPECT_EQ(DsdToPcmFile(source.c_str(), workPath, false, &status, Owner(), 2, 44100, 16, -1, true, fake), 0);
    EXPECT_EQ(status, kImportStatusCancelled);
    EXPECT_EQ(FakeDsd::stopped, 1);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(WorkFolderEmpty());

    displays.r.cancelAtPercent = 1000;
    const struct {
        int code;
        const char* text;
    } errors[] = {{5, "Access is denied."}, {123456, "An error Occurred."}};
    for (const auto& e : errors) {
        FakeDsd::result = e.code;
        EXPECT_EQ(DsdToPcmFile(source.c_str(), workPath, false, &status, nullptr, 2, 44100, 16, -1, true, fake), 0);
        EXPECT_EQ(status, kImportStatusNone);
        ASSERT_FALSE(boxes.texts.empty());
        EXPECT_EQ(boxes.texts.back(), e.text);
    }
    // The codec library's own answer for a file it cannot open is reported the same way.
    EXPECT_EQ(DsdToPcmFile(media.file("missing.dsf").c_str(), workPath, false, &status, nullptr, 2, 44100, 16, -1,
                           true),
              0);
    EXPECT_FALSE(boxes.texts.empty());
    EXPECT_TRUE(WorkFolderEmpty());
}

// A file modulated beyond full scale is converted clipped, and the user is
// told how much; a clean one brings no message.
TEST_F(DsdImport, AClippedConversionKeepsTheFileAndSaysSo)
{
    MessageBoxes boxes;
    std::string workPath;
    int status = 0;
    ASSERT_EQ(DsdToPcmFile(source.c_str(), workPath, false, &status, nullptr, 2, 44100, 16, -1, true, fake), 1);
    EXPECT_TRUE(boxes.texts.empty());
    FakeDsd::clipped = 123457;
    ASSERT_EQ(DsdToPcmFile(source.c_str(), workPath, false, &status, nullptr, 2, 44100, 16, -1, true, fake), 1);
    EXPECT_EQ(status, kImportStatusNone);
    EXPECT_TRUE(ReadWave(workPath).ok);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts.back().rfind("The DSD audio is louder than PCM full scale: 123457 samples were clipped.", 0),
              0u)
        << boxes.texts.back();
}

// Through the codec library itself: a stereo DSF file of 32768 idle samples
// per channel (one block group) becomes 512 frames at 44.1 kHz.
TEST_F(DsdImport, TheCodecLibraryDecodesARealFile)
{
    std::vector<unsigned char> dsf;
    auto le = [&](std::uint64_t v, int width) {
        for (int i = 0; i < width; ++i)
            dsf.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto id = [&](const char* s) { dsf.insert(dsf.end(), s, s + 4); };
    id("DSD ");
    le(28, 8);
    le(92 + 8192, 8);
    le(0, 8);
    id("fmt ");
    le(52, 8);
    for (std::uint64_t v : {1u, 0u, 2u, 2u, 2822400u, 1u})
        le(v, 4);
    le(32768, 8);
    le(4096, 4);
    le(0, 4);
    id("data");
    le(12 + 8192, 8);
    dsf.insert(dsf.end(), 8192, 0x69);
    const std::string real = media.file("idle.dsf");
    WriteAllBytes(real, dsf);
    std::string workPath;
    int status = 0;
    ASSERT_EQ(DsdToPcmFile(real.c_str(), workPath, false, &status, nullptr, 2, 44100, 16, -1, true), 1);
    const WaveData w = ReadWave(workPath);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.data.size(), 512u * 4);
}

} // namespace
