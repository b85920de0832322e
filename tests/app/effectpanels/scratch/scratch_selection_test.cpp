// The scratch filter over a document's selection: under ten seconds is
// refused, and a clicked tone comes back as a wave of the document's format
// with the clicks reduced and the tone in place.
#include "PlaybackFixture.h"

#include "document/WaveDocument.h"
#include "effectpanels/ScratchSelection.h"
#include "playback/WaveOperationController.h"
#include "shell/WorkFolder.h"

#include <cmath>
#include <cstring>

namespace {

class ScratchSelectionTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        char folder[MAX_PATH] = {};
        std::strncpy(folder, (dir.path() + "/").c_str(), MAX_PATH - 1);
        ASSERT_EQ(AppWorkFolder().Set(folder), 0u);
        controller.SetMainEffect(GUID{});
    }
    // A 1 kHz tone at a quarter of full scale, with a click every 0.1 s when asked.
    static std::vector<std::int32_t> Tone(int frames, bool clicks)
    {
        std::vector<std::int32_t> s;
        for (int i = 0; i < frames; ++i) {
            int v = static_cast<int>(8000.0 * std::sin(2.0 * M_PI * 1000.0 * i / 44100.0));
            if (clicks && i % 4410 == 2000)
                v += 16000;
            s.push_back(v);
            s.push_back(v);
        }
        return s;
    }
    void Open(int frames, bool clicks)
    {
        WritePlainWave(Path("a.wav"), 2, 44100, 16, Tone(frames, clicks));
        doc = DocumentOf(Path("a.wav"), frames);
    }
    static double ErrorDb(const std::vector<std::int16_t>& a, const std::vector<std::int32_t>& b, std::size_t from,
                          std::size_t to)
    {
        double e = 0, r = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double clean = 8000.0 * std::sin(2.0 * M_PI * 1000.0 * static_cast<double>(i / 2) / 44100.0);
            const double d = (i < a.size() ? a[i] : static_cast<double>(b[i])) - clean;
            e += d * d;
            r += clean * clean;
        }
        return 10.0 * std::log10(e / r);
    }

    CWaveOperationController controller;
    std::unique_ptr<WaveDocument> doc;
};

TEST_F(ScratchSelectionTest, RefusesUnderTenSecondsAndTakesExactlyTen)
{
    Open(441000, false);
    ScratchSelection short_(controller, *doc, 0, 441000 - 4410);
    EXPECT_EQ(short_.Compute({}, nullptr), ScratchSelection::Result::TooShort);
    EXPECT_EQ(ScratchSelection::MessageOf(ScratchSelection::Result::TooShort), 21187);
    ScratchSelection ten(controller, *doc, 0, 441000);
    // A short preview of the ten seconds: only its frames are filtered and written.
    ASSERT_EQ(ten.Compute({}, nullptr, 44100), ScratchSelection::Result::Ok);
    ASSERT_EQ(ten.WriteResult(Path("preview.wav")), ScratchSelection::Result::Ok);
    EXPECT_EQ(Soxi("-s", Path("preview.wav")), "44100");
}

TEST_F(ScratchSelectionTest, WritesTheFilteredSelectionWithTheClicksReduced)
{
    const int frames = 441000;
    Open(frames, true);
    ScratchSelection run(controller, *doc, 0, frames);
    ASSERT_EQ(run.Compute({6.0f, 25.0f, false}, nullptr), ScratchSelection::Result::Ok);
    ASSERT_EQ(run.WriteResult(Path("out.wav")), ScratchSelection::Result::Ok);
    EXPECT_EQ(Soxi("-c", Path("out.wav")), "2");
    EXPECT_EQ(Soxi("-b", Path("out.wav")), "16");
    const std::vector<std::int16_t> out = SoxSamples16(Path("out.wav"));
    ASSERT_EQ(out.size(), 2u * frames);
    const std::vector<std::int32_t> in = Tone(frames, true);
    const double before = ErrorDb({}, in, 2000, in.size() - 2000);
    const double after = ErrorDb(out, in, 2000, in.size() - 2000);
    EXPECT_LT(after, before - 8.0) << before << " dB -> " << after << " dB";
    EXPECT_EQ(run.WriteResult(Path("missing/out.wav")), ScratchSelection::Result::CannotWrite);
}

} // namespace
