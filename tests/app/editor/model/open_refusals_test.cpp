// Files the tests of the readers never made: movie containers named as
// anything, damaged AIFF, AU and ADPCM headers, and WAVE headers that raise
// the damaged-data question. Each opens as what it is, or is refused with a
// message that says what is wrong with it, after at most one question.
#include "EditorModelFixture.h"
#include "document/CodecMessages.h"
#include "document/FileKinds.h"
#include "editor/OpenFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void Be(Bytes& b, std::uint64_t v, int n)
{
    for (int i = n - 1; i >= 0; --i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void Le(Bytes& b, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void Id(Bytes& b, const char* id)
{
    b.insert(b.end(), id, id + 4);
}

Bytes Snd(std::uint32_t offset, std::uint32_t size, std::uint32_t encoding, std::uint32_t rate, std::uint32_t channels,
          std::size_t dataBytes)
{
    Bytes b;
    Id(b, ".snd");
    for (std::uint32_t v : {offset, size, encoding, rate, channels})
        Be(b, v, 4);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

// A DSDIFF file whose property chunk and first local chunk claim sizes near
// the largest a position can hold.
Bytes DsdiffWithHugeProperty()
{
    Bytes b;
    Id(b, "FRM8");
    Be(b, 64, 8);
    Id(b, "DSD ");
    Id(b, "PROP");
    Be(b, 0x7FFFFFFFFFFFFFFEull, 8);
    Id(b, "SND ");
    Id(b, "FS  ");
    Be(b, 0x7FFFFFFFFFFFFFFFull, 8);
    Be(b, 2822400, 4);
    return b;
}

// An AIFF with the chunks asked for; COMM of 16-bit stereo 44.1 kHz.
Bytes Aiff(bool comm, bool ssnd, std::uint32_t ssndSize = 408, std::size_t dataBytes = 400, WORD bits = 16)
{
    Bytes body;
    if (comm) {
        Id(body, "COMM");
        Be(body, 18, 4);
        Be(body, 2, 2);
        Be(body, dataBytes / 4, 4);
        Be(body, bits, 2);
        const unsigned char rate[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
        body.insert(body.end(), rate, rate + 10);
    }
    if (ssnd) {
        Id(body, "SSND");
        Be(body, ssndSize, 4);
        Be(body, 0, 4);
        Be(body, 0, 4);
        body.resize(body.size() + dataBytes, 0);
    }
    Bytes b;
    Id(b, "FORM");
    Be(b, 4 + body.size(), 4);
    Id(b, "AIFF");
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// An MS-ADPCM WAVE whose codec data names `coefficients` pairs but holds `held`.
Bytes MsAdpcm(unsigned coefficients, unsigned held)
{
    Bytes fmt;
    Le(fmt, 2, 2);
    Le(fmt, 1, 2);
    Le(fmt, 22050, 4);
    Le(fmt, 11155, 4);
    Le(fmt, 512, 2);
    Le(fmt, 4, 2);
    Le(fmt, 4 + 4 * held, 2);
    Le(fmt, 1012, 2);
    Le(fmt, coefficients, 2);
    for (unsigned i = 0; i < held; ++i)
        Le(fmt, 256, 4);
    Bytes b;
    Id(b, "RIFF");
    Le(b, 4 + 8 + fmt.size() + 8 + 1024, 4);
    Id(b, "WAVE");
    Id(b, "fmt ");
    Le(b, fmt.size(), 4);
    b.insert(b.end(), fmt.begin(), fmt.end());
    Id(b, "data");
    Le(b, 1024, 4);
    b.resize(b.size() + 1024, 0);
    return b;
}

// A 16-bit stereo WAVE of a half-scale ramp whose "fmt " size field is
// fmtSize; 16 is the true record.
Bytes Wave(std::uint32_t fmtSize, std::size_t frames)
{
    Bytes b;
    Id(b, "RIFF");
    Le(b, 4 + 8 + 16 + 8 + frames * 4, 4);
    Id(b, "WAVE");
    Id(b, "fmt ");
    Le(b, fmtSize, 4);
    for (auto [v, n] : {std::pair{1u, 2}, {2u, 2}, {44100u, 4}, {176400u, 4}, {4u, 2}, {16u, 2}})
        Le(b, v, n);
    Id(b, "data");
    Le(b, frames * 4, 4);
    for (std::size_t i = 0; i < frames * 2; ++i)
        Le(b, static_cast<std::uint16_t>(i * 7), 2);
    return b;
}

class OpenRefusalsTest : public EditorModelFixture {
protected:
    void SetUp() override
    {
        EditorModelFixture::SetUp();
        // The damaged-data question comes as the program asks it: a message box.
        previousCodecHandler = SetCodecMessageHandler(nullptr);
        InstallCodecMessageBoxes();
        Answer(IDOK);
    }
    void TearDown() override
    {
        SetCodecMessageHandler(previousCodecHandler);
        EditorModelFixture::TearDown();
    }
    void Answer(int answer)
    {
        winui::SetMessageBoxResponder([this, answer](const winui::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return answer;
        });
    }
    std::string Put(const std::string& name, const Bytes& bytes)
    {
        const std::string path = dir.file(name);
        WriteAllBytes(path, bytes);
        return path;
    }
    bool Ffmpeg(const std::string& path, const char* codec)
    {
        const std::string command = std::string("ffmpeg -loglevel error -y -f lavfi -i "
                                                "'sine=frequency=1000:sample_rate=44100:duration=1' -ac 2 -c:a ") +
                                    codec + " '" + path + "'";
        return std::system(command.c_str()) == 0;
    }
    // The largest magnitude of the left channel, full scale 1.
    static double Peak(const std::vector<std::int16_t>& stereo)
    {
        double peak = 0;
        for (std::size_t i = 0; i < stereo.size(); i += 2)
            peak = std::max(peak, std::fabs(stereo[i] / 32768.0));
        return peak;
    }
    static double Peak(const WaveEditorModel& opened)
    {
        const WaveDocument& doc = opened.Document();
        std::vector<std::int16_t> buffer(static_cast<std::size_t>(doc.GetLength()) * 2);
        EXPECT_TRUE(doc.ReadFrames(0, doc.GetLength(), buffer.data(), static_cast<std::int64_t>(buffer.size()) * 2, 3));
        return Peak(buffer);
    }
    // ffmpeg's own decode of the file, as 16-bit stereo.
    std::vector<std::int16_t> FfmpegDecode(const std::string& path)
    {
        const std::string raw = dir.file("peer.raw");
        const std::string command =
            "ffmpeg -loglevel error -y -i '" + path + "' -f s16le -ac 2 '" + raw + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        const Bytes bytes = ReadAllBytes(raw);
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    CodecMessageHandler previousCodecHandler = nullptr;
};

TEST_F(OpenRefusalsTest, MovieContainersAreExtractedWhateverTheirName)
{
    struct Case {
        const char* name;
        const char* codec;
    } const cases[] = {
        {"aac.flv", "aac"},           {"vorbis.mkv", "libvorbis"}, {"opus.webm", "libopus"},
        {"pcm.avi", "pcm_s16le"},     {"aac.mov", "aac"},          {"named-as.wav", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file(c.name);
        if (!c.codec) {
            // An FLV that a user renamed: the signature decides, not the name.
            const std::string flv = dir.file("renamed.flv");
            ASSERT_TRUE(Ffmpeg(flv, "aac"));
            ASSERT_EQ(std::rename(flv.c_str(), path.c_str()), 0);
        } else {
            ASSERT_TRUE(Ffmpeg(path, c.codec));
        }
        EXPECT_EQ(DetectEditorFileKind(path.c_str(), nullptr), EDFILE_MP4);
        messages.clear();
        WaveEditorModel opened;
        ASSERT_EQ(OpenFileInEditor(opened, path.c_str(), OpenOptions{}), 1);
        EXPECT_TRUE(messages.empty()) << messages.front();
        // A second of the tone at the level ffmpeg decodes, not the container's bytes as noise.
        EXPECT_NEAR(static_cast<double>(opened.GetLength()), opened.Document().GetRate(), 2048.0);
        const double peer = Peak(FfmpegDecode(path));
        ASSERT_GT(peer, 0.05);
        EXPECT_NEAR(Peak(opened), peer, peer * 0.05);
    }
}

TEST_F(OpenRefusalsTest, AMovieContainerThatCannotBeReadIsRefusedAsSuch)
{
    const std::string good = dir.file("cut.flv");
    ASSERT_TRUE(Ffmpeg(good, "aac"));
    Bytes bytes = ReadAllBytes(good);
    bytes.resize(40);
    const std::string cut = Put("cut.flv", bytes);
    messages.clear();
    WaveEditorModel opened;
    EXPECT_EQ(OpenFileInEditor(opened, cut.c_str(), OpenOptions{}), 0);
    ASSERT_EQ(messages.size(), 1u) << "one refusal, no raw-format question";
}

TEST_F(OpenRefusalsTest, DamagedHeadersAreRefusedWithWhatIsWrong)
{
    Bytes commCut = Aiff(true, true);
    commCut.resize(30);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* says;
    } const cases[] = {
        {"offset.au", Snd(5000, 400, 3, 8000, 1, 400), "starts inside its header or past the end"},
        {"encoding.au", Snd(24, 400, 27, 8000, 1, 400), "encoding 27"},
        {"cut.au", Snd(24, 40000, 3, 8000, 1, 400), "more audio data than the file holds"},
        {"nocomm.aif", Aiff(false, true), "no format chunk"},
        {"nossnd.aif", Aiff(true, false), "no audio data chunk"},
        {"commcut.aif", commCut, "ends inside its header"},
        {"bits.aif", Aiff(true, true, 408, 400, 12), "12 bits"},
        {"nocoefficients.wav", MsAdpcm(0, 0), "codec data"},
        {"toomanycoefficients.wav", MsAdpcm(300, 7), "codec data"},
        {"property.dff", DsdiffWithHugeProperty(), "DSD chunks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Put(c.name, c.bytes);
        messages.clear();
        WaveEditorModel opened;
        EXPECT_EQ(OpenFileInEditor(opened, path.c_str(), OpenOptions{}), 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.says), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(path), std::string::npos) << "names the file: " << messages[0];
        EXPECT_EQ(messages[0].find("cannot be found"), std::string::npos) << messages[0];
        EXPECT_EQ(messages[0].find("disk"), std::string::npos) << messages[0];
    }
}

// The size check before an open and the open read the same header: the
// question about its damage is asked once, and the answer stands.
TEST_F(OpenRefusalsTest, ADamagedWaveAsksOnceAndTheAnswerStands)
{
    // The "fmt " size runs past the form: the data chunk lies inside it.
    const std::string oversized = Put("oversized.wav", Wave(0x10000, 1000));
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer == IDOK ? "go on" : "stop");
        Answer(answer);
        messages.clear();
        const int fits = CheckFileSizeForOpen(oversized.c_str(), -1);
        EXPECT_EQ(fits, 1);
        EXPECT_TRUE(messages.empty()) << "the size check asks nothing";
        WaveEditorModel opened;
        const int result = OpenFileInEditor(opened, oversized.c_str(), OpenOptions{});
        ASSERT_EQ(messages.size(), 1u) << "the one question, and nothing after the answer";
        EXPECT_NE(messages[0].find("Problems have been found"), std::string::npos) << messages[0];
        if (answer == IDOK) {
            ASSERT_EQ(result, 1);
            ASSERT_EQ(opened.GetLength(), 1000);
            std::vector<std::int16_t> samples(2000);
            ASSERT_TRUE(opened.Document().ReadFrames(0, 1000, samples.data(), 4000, 3));
            for (std::size_t i = 0; i < samples.size(); ++i)
                ASSERT_EQ(samples[i], static_cast<std::int16_t>(i * 7)) << "sample " << i;
        } else {
            EXPECT_EQ(result, 0);
        }
    }
}

TEST_F(OpenRefusalsTest, AWaveCutInsideItsHeaderAsksOnceThenSaysWhere)
{
    Bytes bytes = Wave(16, 1000);
    bytes.resize(30);
    const std::string cut = Put("cut.wav", bytes);
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer == IDOK ? "go on" : "stop");
        Answer(answer);
        messages.clear();
        EXPECT_EQ(CheckFileSizeForOpen(cut.c_str(), -1), 1);
        WaveEditorModel opened;
        EXPECT_EQ(OpenFileInEditor(opened, cut.c_str(), OpenOptions{}), 0);
        ASSERT_EQ(messages.size(), answer == IDOK ? 2u : 1u) << "the question, then the refusal only if asked to go on";
        EXPECT_NE(messages[0].find("Problems have been found"), std::string::npos) << messages[0];
        if (answer == IDOK)
            EXPECT_NE(messages[1].find("ends inside its header"), std::string::npos) << messages[1];
    }
}

} // namespace
