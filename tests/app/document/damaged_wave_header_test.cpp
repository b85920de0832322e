#include "DamagedWaveBytes.h"
#include "TempDir.h"
#include "document/CodecMessages.h"
#include "document/FileKinds.h"
#include "document/WaveDocument.h"
#include "document/WaveHeaderReaders.h"

#include <gtest/gtest.h>

namespace {

int g_questions = 0;

bool CountQuestions(unsigned, bool question)
{
    if (question)
        ++g_questions;
    return true;
}

class DamagedWaveHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_questions = 0;
        previous = SetCodecMessageHandler(CountQuestions);
        ForgetWaveHeaderAnswers();
    }
    void TearDown() override { SetCodecMessageHandler(previous); }

    static DamagedWave Stereo16(int frames)
    {
        DamagedWave w;
        for (int i = 0; i < frames * 4; ++i)
            w.samples.push_back(static_cast<unsigned char>(i));
        return w;
    }

    TempDir dir;
    CodecMessageHandler previous = nullptr;
};

TEST_F(DamagedWaveHeaderTest, StreamingSizesAreReadToTheEndOfTheFile)
{
    struct Case {
        const char* name;
        std::int64_t riff, data;
    };
    const Case cases[] = {
        {"riff 0", 0, -1},
        {"riff past the end", 0x7FFFFFF0, -1},
        {"data past the end", -1, 0x7FFFFFF0},
        {"both 0xFFFFFFFF", 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        DamagedWave w = Stereo16(100);
        w.riffSize = c.riff;
        w.dataSize = c.data;
        const std::string path = dir.file("w.wav");
        w.Write(path);
        EXPECT_EQ(DetectEditorFileKind(path.c_str(), nullptr), EDFILE_WAVE) << c.name;
        alignas(WAVEFORMATEX) unsigned char format[64] = {};
        DWORD frames = 0, size = 0, offset = 0;
        ASSERT_EQ(ReadWaveHeader(path.c_str(), reinterpret_cast<WAVEFORMATEX*>(format), sizeof format, &frames,
                                 &size, &offset),
                  1)
            << c.name;
        EXPECT_EQ(frames, 100u) << c.name;
        EXPECT_EQ(size, 400u) << c.name;
        EXPECT_EQ(offset, 44u) << c.name;
        EXPECT_EQ(g_questions, 0) << c.name;
        // The segments read the samples that are there.
        WaveDocument doc(path.c_str(), 0, 44100, 16, 2);
        ASSERT_TRUE(doc.AppendFileRange(path.c_str(), frames, 44100, 0, frames, 16, 2, false, nullptr)) << c.name;
        std::vector<unsigned char> rendered(400);
        EXPECT_TRUE(doc.ReadFrames(0, 100, rendered.data(), 400, 3)) << c.name;
        EXPECT_EQ(rendered, w.samples) << c.name;
    }
}

TEST_F(DamagedWaveHeaderTest, ExtensibleLayoutKeepsItsSubtype)
{
    DamagedWave pcm = Stereo16(10);
    pcm.tag = 0xFFFE;
    pcm.bits = 24;
    pcm.samples.resize(60);
    pcm.Write(dir.file("pcm.wav"));
    EXPECT_EQ(DetectEditorFileKind(dir.file("pcm.wav").c_str(), nullptr), EDFILE_WAVE);
    DamagedWave flt = pcm;
    flt.bits = 32;
    flt.subtype = 3;
    flt.samples.assign(80, 0);
    flt.Write(dir.file("float.wav"));
    EXPECT_EQ(DetectEditorFileKind(dir.file("float.wav").c_str(), nullptr), EDFILE_FLOAT);
}

TEST_F(DamagedWaveHeaderTest, AQuestionIsAskedOncePerOpen)
{
    // A chunk before "data" that runs past the end of the file.
    DamagedWave w = Stereo16(0);
    std::vector<unsigned char> bytes = w.Bytes();
    bytes.resize(bytes.size() - 8); // drop the empty data chunk
    const char junk[] = {'j', 'u', 'n', 'k', 0x00, 0x10, 0x00, 0x00, 1, 2};
    bytes.insert(bytes.end(), junk, junk + sizeof junk);
    const std::string path = dir.file("junk.wav");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    alignas(WAVEFORMATEX) unsigned char format[64] = {};
    DWORD frames = 0, size = 0, offset = 0;
    for (int pass = 0; pass < 3; ++pass)
        ReadWaveHeader(path.c_str(), reinterpret_cast<WAVEFORMATEX*>(format), sizeof format, &frames, &size, &offset);
    EXPECT_EQ(g_questions, 1);
    ForgetWaveHeaderAnswers();
    ReadWaveHeader(path.c_str(), reinterpret_cast<WAVEFORMATEX*>(format), sizeof format, &frames, &size, &offset);
    EXPECT_EQ(g_questions, 2);
}

} // namespace
