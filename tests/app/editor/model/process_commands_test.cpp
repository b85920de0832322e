#include "EditorModelFixture.h"
#include "editor/ProcessCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

// Every frame of a document of any width, per channel, as signed values.
Channels RenderAnyWidth(const WaveDocument& doc)
{
    const int bits = doc.GetBits();
    const int channels = doc.GetChannels();
    const int slot = bits == 8 ? 1 : bits == 16 ? 2 : 4;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(doc.GetLength() * slot * channels));
    EXPECT_TRUE(doc.ReadFrames(0, doc.GetLength(), buffer.data(), static_cast<std::int64_t>(buffer.size()), 3));
    Channels out(static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i * slot < buffer.size(); ++i) {
        const unsigned char* p = &buffer[i * slot];
        std::int32_t v = 0;
        if (slot == 1)
            v = static_cast<std::int8_t>(p[0]);
        else if (slot == 2)
            v = static_cast<std::int16_t>(p[0] | (p[1] << 8));
        else
            std::memcpy(&v, p, 4);
        out[i % static_cast<std::size_t>(channels)].push_back(v);
    }
    return out;
}

std::vector<unsigned char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ProcessCommandsTest : public EditorModelFixture {
protected:
    // A document over one file holding the interleaved samples.
    void OpenSamples(const std::vector<std::int32_t>& interleaved, WORD channels, WORD bits = 16)
    {
        sourcePath = dir.file("samples" + std::to_string(++files) + ".wav");
        ASSERT_TRUE(WriteEngineWave(sourcePath, channels, 44100, bits, interleaved));
        const std::int64_t frames = static_cast<std::int64_t>(interleaved.size()) / channels;
        model.Document().Reset(sourcePath.c_str(), 44100, bits, channels);
        ASSERT_TRUE(model.Document().AppendFileRange(sourcePath.c_str(), frames, 44100, 0, frames, bits,
                                                     channels == 2 ? 2 : 0, true, nullptr));
        model.PushUndo(IDS_UNDO_OPEN);
        sourceBytes = FileBytes(sourcePath);
    }
    void ExpectSourceUntouched() { EXPECT_EQ(FileBytes(sourcePath), sourceBytes); }

    std::string sourcePath;
    std::vector<unsigned char> sourceBytes;
    int files = 0;
};

TEST_F(ProcessCommandsTest, GainOfSixDecibelsDoublesAndClamps)
{
    OpenSamples({1000, -1000, 20000, -20000, 0, 7, 300}, 1);
    model.SetSelection(0, 6, SELECT_BOTH);
    const double gain = 100.0 * std::pow(2.0, 6.0 / 6.0);
    ASSERT_EQ(ApplyGainToSelection(model, gain, IDS_UNDO_CHANGE_GAIN, 0, 0, -1, -1), 1);
    EXPECT_EQ(TopText(model), "Change Gain");
    EXPECT_TRUE(model.modified);
    EXPECT_EQ(RenderAnyWidth(model.Document())[0], (std::vector<std::int32_t>{2000, -2000, 32767, -32768, 0, 14, 300}));
    ExpectSourceUntouched();
    UndoEdits(model, 0);
    EXPECT_EQ(RenderAnyWidth(model.Document())[0], (std::vector<std::int32_t>{1000, -1000, 20000, -20000, 0, 7, 300}));
}

TEST_F(ProcessCommandsTest, FadesFollowTheirCurve)
{
    constexpr int kN = 200;
    for (double curve : {1.0, 2.0, 0.5}) {
        for (int fadeOut : {0, 1}) {
            WaveEditorModel fresh;
            std::vector<std::int32_t> flat(kN, 16000);
            const std::string path = dir.file("fade.wav");
            ASSERT_TRUE(WriteEngineWave(path, 1, 44100, 16, flat));
            fresh.Document().Reset(path.c_str(), 44100, 16, 1);
            ASSERT_TRUE(fresh.Document().AppendFileRange(path.c_str(), kN, 44100, 0, kN, 16, 0, true, nullptr));
            fresh.SetSelection(0, kN, SELECT_BOTH);
            ASSERT_EQ(ApplyGainToSelection(fresh, 0, fadeOut ? IDS_UNDO_FADE_OUT : IDS_UNDO_FADE_IN, curve, fadeOut,
                                           -1, -1),
                      1);
            const auto out = RenderAnyWidth(fresh.Document())[0];
            for (int i = 0; i < kN; ++i) {
                const double x = fadeOut ? static_cast<double>(kN - i) / kN : static_cast<double>(i) / kN;
                EXPECT_NEAR(out[i], 16000.0 * std::pow(x, 1.0 / curve), 1.0)
                    << "curve " << curve << " out " << fadeOut << " frame " << i;
            }
        }
    }
}

TEST_F(ProcessCommandsTest, NormalizeBringsThePeakOfTheScannedChannels)
{
    // Left peaks at -8192, right at 30000; only the left channel is selected.
    OpenSamples({100, 30000, -8192, 5, 4096, -7}, 2);
    model.SetSelection(0, 3, SELECT_LEFT);
    ASSERT_EQ(NormalizeSelection(model, 50.0), 1); // 50 % of 32768 = 16384: gain 200 %
    EXPECT_EQ(TopText(model), "Normalize");
    const Channels out = RenderAnyWidth(model.Document());
    EXPECT_EQ(out[0], (std::vector<std::int32_t>{200, -16384, 8192}));
    EXPECT_EQ(out[1], (std::vector<std::int32_t>{30000, 5, -7}));
    ExpectSourceUntouched();
}

TEST_F(ProcessCommandsTest, NormalizeOfSilenceDoesNothing)
{
    OpenSamples({0, 0, 0, 0}, 1);
    model.SelectAll();
    messages.clear();
    EXPECT_EQ(NormalizeSelection(model, 100.0), 0);
    EXPECT_EQ(model.Undo().GetUndoCount(), 1);
    ASSERT_EQ(messages.size(), 1u);
}

TEST_F(ProcessCommandsTest, ReverseOfAnOddBlockCount)
{
    // 1001 stereo 16-bit frames: a first block of 1604 bytes, then 2400.
    std::vector<std::int32_t> samples;
    for (int i = 0; i < 1001; ++i) {
        samples.push_back(i);
        samples.push_back(-i);
    }
    OpenSamples(samples, 2);
    model.SelectAll();
    ASSERT_EQ(ReverseSelection(model), 1);
    EXPECT_EQ(TopText(model), "Reverse");
    const Channels out = RenderAnyWidth(model.Document());
    for (int i = 0; i < 1001; ++i) {
        ASSERT_EQ(out[0][i], 1000 - i);
        ASSERT_EQ(out[1][i], -(1000 - i));
    }
    ExpectSourceUntouched();
}

TEST_F(ProcessCommandsTest, PhaseInversionOfEveryWidth)
{
    struct Case {
        WORD bits;
        std::vector<std::int32_t> in, out;
    };
    const std::vector<Case> cases = {
        {8, {-128, 0, 127, 5}, {127, 0, -127, -5}},
        {16, {-32768, 0, 32767, -1}, {32767, 0, -32767, 1}},
        {24, {-8388608, 0, 8388607, 12345}, {8388607, 0, -8388607, -12345}},
        {32, {INT32_MIN, 0, INT32_MAX, -77}, {INT32_MAX, 0, -INT32_MAX, 77}},
    };
    for (const Case& c : cases) {
        WaveEditorModel fresh;
        const std::string path = dir.file("phase" + std::to_string(c.bits) + ".wav");
        ASSERT_TRUE(WriteEngineWave(path, 1, 44100, c.bits, c.in));
        fresh.Document().Reset(path.c_str(), 44100, c.bits, 1);
        ASSERT_TRUE(fresh.Document().AppendFileRange(path.c_str(), 4, 44100, 0, 4, c.bits, 0, true, nullptr));
        fresh.SelectAll();
        ASSERT_EQ(InvertSelectionPhase(fresh), 1) << c.bits;
        EXPECT_EQ(RenderAnyWidth(fresh.Document())[0], c.out) << c.bits << "-bit";
    }
}

TEST_F(ProcessCommandsTest, ExchangeSwapsTheSelectionAndTwiceRestores)
{
    OpenSamples({1, -1, 2, -2, 3, -3, 4, -4}, 2);
    model.SetSelection(1, 3, SELECT_BOTH);
    ASSERT_EQ(ExchangeChannels(model), 1);
    EXPECT_EQ(TopText(model), "Exchange Channels");
    Channels out = RenderAnyWidth(model.Document());
    EXPECT_EQ(out[0], (std::vector<std::int32_t>{1, -2, -3, 4}));
    EXPECT_EQ(out[1], (std::vector<std::int32_t>{-1, 2, 3, -4}));
    model.SetSelection(1, 3, SELECT_BOTH);
    ASSERT_EQ(ExchangeChannels(model), 1);
    out = RenderAnyWidth(model.Document());
    EXPECT_EQ(out[0], (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(ProcessCommandsTest, DcOffsetIsMeasuredInTheDocumentsOwnUnits)
{
    struct Case {
        WORD bits;
        std::vector<std::int32_t> samples; // mono, in the file's bits
        double percent;
    };
    const std::vector<Case> cases = {
        {16, {0, 1}, 0.0},                     // mean 0.5
        {16, {1, 1, 1, 1}, 1.0 / 32767 * 100}, // 0.003 %
        {16, {-1, -1}, -1.0 / 32768 * 100},
        {8, {0, 0}, 0.0}, // a mean of 1.0 in 16-bit units is below one 8-bit unit
    };
    for (const Case& c : cases) {
        WaveEditorModel fresh;
        const std::string path = dir.file("dc.wav");
        ASSERT_TRUE(WriteEngineWave(path, 1, 44100, c.bits, c.samples));
        const auto frames = static_cast<std::int64_t>(c.samples.size());
        fresh.Document().Reset(path.c_str(), 44100, c.bits, 1);
        ASSERT_TRUE(fresh.Document().AppendFileRange(path.c_str(), frames, 44100, 0, frames, c.bits, 0, true, nullptr));
        DcOffset offset;
        ASSERT_TRUE(MeasureDcOffset(fresh, &offset));
        EXPECT_NEAR(offset.percent[0], c.percent, 1e-9) << c.bits;
    }
}

TEST_F(ProcessCommandsTest, DcRemovalSubtractsTheMean)
{
    std::vector<std::int32_t> samples;
    for (int i = 0; i < 100; ++i) {
        samples.push_back(1000 + (i % 2 ? 50 : -50));
        samples.push_back(-500);
    }
    OpenSamples(samples, 2);
    model.SetSelection(10, 20, SELECT_LEFT);
    std::string question;
    winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& r) {
        question = r.text;
        return IDYES;
    });
    ASSERT_EQ(RemoveDcOffset(model), 1);
    EXPECT_NE(question.find("left channel"), std::string::npos);
    EXPECT_EQ(TopText(model), "Remove DC Offset");
    EXPECT_EQ(model.Undo().Top(UndoSide::Undo)->selectionStart, -1);
    const Channels out = RenderAnyWidth(model.Document());
    for (int i = 0; i < 100; ++i) {
        EXPECT_NEAR(out[0][i], i % 2 ? 50 : -50, 1) << i;
        EXPECT_NEAR(out[1][i], 0, 1) << i;
    }
    ExpectSourceUntouched();
}

TEST_F(ProcessCommandsTest, SilenceAtDivisionsKeepsEachMarkerInFront)
{
    OpenSamples(std::vector<std::int32_t>(100, 9), 1);
    model.AddMarker(20, MARK_DIVISION, false);
    model.AddMarker(50, MARK_GENERIC, false);
    model.AddMarker(70, MARK_DIVISION, false);
    ASSERT_EQ(InsertSilence(model, 10, SILENCE_AT_DIVISIONS, 2), 1);
    EXPECT_EQ(TopText(model), "Insert Silence");
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{20, 60, 80}));
    const auto out = RenderAnyWidth(model.Document())[0];
    ASSERT_EQ(out.size(), 120u);
    for (int i = 0; i < 120; ++i) {
        const bool silent = (i >= 20 && i < 30) || (i >= 80 && i < 90);
        EXPECT_EQ(out[i], silent ? 0 : 9) << i;
    }
}

TEST_F(ProcessCommandsTest, RefusedSilenceAtMarkersMovesNothing)
{
    OpenSamples(std::vector<std::int32_t>(100, 9), 1);
    model.AddMarker(20, MARK_GENERIC, false);
    model.AddMarker(50, MARK_GENERIC, false);
    const std::int64_t previous = EditableSizeLimit();
    // Room for one insertion of 40 frames of 16-bit mono, not two.
    SetEditableSizeLimit(150 * 2 + 10240);
    EXPECT_EQ(InsertSilence(model, 40, SILENCE_AT_MARKERS, 2), 0);
    SetEditableSizeLimit(previous);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{20, 50}));
    EXPECT_EQ(model.GetLength(), 100);
    EXPECT_EQ(model.Undo().GetUndoCount(), 1);
}

TEST_F(ProcessCommandsTest, SilenceInOneStereoChannelPadsTheOther)
{
    OpenSamples({1, 2, 3, 4, 5, 6}, 2);
    model.AddMarker(2, MARK_GENERIC, false);
    model.SetCursorFrame(1);
    ASSERT_EQ(InsertSilence(model, 2, SILENCE_AT_CURSOR, DOC_CHANNEL_RIGHT), 1);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{2}));
    const Channels out = RenderAnyWidth(model.Document());
    EXPECT_EQ(out[0], (std::vector<std::int32_t>{1, 3, 5, 0, 0}));
    EXPECT_EQ(out[1], (std::vector<std::int32_t>{2, 0, 0, 4, 6}));
}

} // namespace
