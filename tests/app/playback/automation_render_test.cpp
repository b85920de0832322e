// The active document's volume automation in the block pipeline: offline
// renders apply it only when asked.
#include "PlaybackFixture.h"

#include "document/AutomationPlayer.h"

#include "VxWaveCore/FaderPan.h"

#include <cmath>

namespace {

class AutomationRenderTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        // Full level at frame 0 falling to silence at frame 8000.
        PutPoint(1.0f, 0);
        PutPoint(0.0f, 8000);
        GetAutomationPlayer().SetTrack(&track);
    }
    void TearDown() override
    {
        GetAutomationPlayer().SetTrack(nullptr);
        wpGetFaderPan()->SetFader(1.0f);
        wpGetFaderPan()->SetPan(0.5f);
    }

    void PutPoint(float value, std::int64_t position)
    {
        int index = 0;
        track.FindPoint(AUTOMATION_VOLUME, &index, position);
        track.PutPoint(AUTOMATION_VOLUME, index, AutomationData{value, position, 0});
    }

    int Render(WaveDocument* document, const std::string& target, int automation)
    {
        const WAVEFORMATEX format = Pcm(2, 44100, 16);
        return controller.RenderDocument(target.c_str(), &format, document, 0, 1, 2000, 6000, 204, 204, nullptr, 204,
                                         204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, automation, 0);
    }

    CAutomationTrack track;
};

} // namespace

TEST_F(AutomationRenderTest, TheVolumeLaneShapesARenderOnlyWhenAsked)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, std::vector<std::int32_t>(2 * 8000, 16000));
    auto document = DocumentOf(Path("a.wav"), 8000);

    ASSERT_EQ(Render(document.get(), Path("plain.wav"), 0), kOperationStarted);
    const std::vector<std::int16_t> plain = SoxSamples16(Path("plain.wav"));
    ASSERT_EQ(plain.size(), 4000u * 2);
    EXPECT_EQ(plain[0], 16000);
    EXPECT_EQ(plain[2 * 3999 + 1], 16000);

    // The lane is read at document frames: the range starts at 2000.
    ASSERT_EQ(Render(document.get(), Path("shaped.wav"), 1), kOperationStarted);
    const std::vector<std::int16_t> shaped = SoxSamples16(Path("shaped.wav"));
    ASSERT_EQ(shaped.size(), 4000u * 2);
    for (int i = 0; i < 4000; i += 250) {
        const double gain = 1.0 - (2000.0 + i) / 8000.0;
        EXPECT_NEAR(shaped[2 * static_cast<std::size_t>(i)], 16000.0 * gain, 2.0) << i;
        EXPECT_NEAR(shaped[2 * static_cast<std::size_t>(i) + 1], 16000.0 * gain, 2.0) << i;
    }
}
