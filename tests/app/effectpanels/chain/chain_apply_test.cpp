// Applying the restoration chain: one undo step that restores the document,
// the chosen channels only, and the chain's latency taken off whether its
// effects run or are bypassed.
#include "HostFixture.h"
#include "PlaybackFixture.h"

#include "editor/EditCommands.h"
#include "editor/WaveEditorModel.h"
#include "effectpanels/ChainApply.h"
#include "effectpanels/ChainEffects.h"
#include "pluginhost/EngineHost.h"
#include "resource_effectpanels.h"
#include "shell/WorkFolder.h"

#include <cmath>
#include <cstring>

namespace {

class ChainApplyTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        engineHost = std::make_unique<EngineHost>(*host);
        SetOperationPluginHost(engineHost.get());
        controller = std::make_unique<CWaveOperationController>();
        controller->SetMainEffect(GUID{});
        char folder[MAX_PATH] = {};
        std::strncpy(folder, (dir.path() + "/").c_str(), MAX_PATH - 1);
        ASSERT_EQ(AppWorkFolder().Set(folder), 0u);
        Prepare(1024);
    }
    void TearDown() override
    {
        controller.reset();
        SetOperationPluginHost(nullptr);
        engineHost.reset();
        HostTest::TearDown();
    }
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    void Open(int frames, int rate = 44100)
    {
        WritePlainWave(Path("a.wav"), 2, rate, 16, StereoRamp(frames, -20000, 20000));
        WaveDocument& doc = model.Document();
        doc.Reset(Path("a.wav").c_str(), static_cast<DWORD>(rate), 16, 2);
        doc.AppendFileRange(Path("a.wav").c_str(), frames, static_cast<DWORD>(rate), 0, frames, 16, 2, false, nullptr);
        model.PushUndo(0);
    }
    std::vector<std::int16_t> Samples(const std::string& name)
    {
        const WAVEFORMATEX format = Pcm(2, static_cast<int>(model.Document().GetRate()), 16);
        EXPECT_EQ(controller->RenderDocument(Path(name).c_str(), &format, &model.Document(), 0, 1, 0, kOpenEnd, 204,
                                             204, nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0),
                  kOperationStarted);
        return SoxSamples16(Path(name));
    }

    std::unique_ptr<EngineHost> engineHost;
    std::unique_ptr<CWaveOperationController> controller;
    WaveEditorModel model;
};

TEST_F(ChainApplyTest, AppliesTheChainAsOneUndoStepThatRestoresEveryBit)
{
    const int frames = 20000;
    Open(frames);
    const std::vector<std::int16_t> before = Samples("before.wav");
    ASSERT_EQ(SelectRestorationEffect(0, 2), 1);
    ASSERT_EQ(SelectRestorationEffect(2, 3), 1);
    const int undoCount = model.Undo().GetUndoCount();
    model.SetSelection(100, 200, SELECT_BOTH);

    ChainApplyRequest request;
    request.start = 5000;
    request.end = 15000;
    ASSERT_EQ(ApplyRestorationChain(model, *controller, request), 1) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount + 1);
    EXPECT_EQ(model.GetLength(), frames);
    EXPECT_TRUE(model.modified);
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    EXPECT_EQ(s, 100) << "the selection stays where it was";
    EXPECT_EQ(e, 200);
    // The de-clicker and de-noiser work on the range only: outside it every
    // sample stays, inside it the steady ramp is taken down as noise.
    const std::vector<std::int16_t> after = Samples("after.wav");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i < 2 * 5000 || i >= 2 * 15000)
            ASSERT_EQ(after[i], before[i]) << i / 2;
    int changed = 0;
    for (std::size_t i = 2 * 5000; i < 2 * 15000; ++i)
        changed += after[i] != before[i];
    EXPECT_GT(changed, 10000) << "the chain's effects ran on the range";

    UndoEdits(model, 1);
    EXPECT_EQ(Samples("undone.wav"), before);
}

TEST_F(ChainApplyTest, OnlyTheRightChannelChangesWhenOnlyItIsChosen)
{
    const int frames = 8000;
    Open(frames);
    const std::vector<std::int16_t> before = Samples("before.wav");
    ASSERT_EQ(SelectRestorationEffect(1, 3), 1);
    ChainApplyRequest request;
    request.start = 1000;
    request.end = 7000;
    request.channelMode = 2;
    ASSERT_EQ(ApplyRestorationChain(model, *controller, request), 1);
    EXPECT_EQ(model.GetLength(), frames);
    const std::vector<std::int16_t> after = Samples("after.wav");
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < frames; i += 7) {
        const std::size_t at = 2 * static_cast<std::size_t>(i);
        ASSERT_EQ(after[at], before[at]) << i;
        ASSERT_NEAR(after[at + 1], before[at + 1], 2.0) << i;
    }
}

// A bypassed slot is skipped by the chain, so it must not count towards the
// latency the render takes off either.
TEST_F(ChainApplyTest, ABypassedSlotPassesTheAudioUnchangedAndInPlace)
{
    const int frames = 10000;
    Open(frames);
    const std::vector<std::int16_t> before = Samples("before.wav");
    ASSERT_EQ(PluginHostFacade::LoadChainEffect(0, "KavlenLimiter"), 1);
    ASSERT_GT(host->GetSlot(kFirstChainSlot).instance->Latency(), 0);
    host->GetSlot(kFirstChainSlot).instance->SetBypass(1);
    // The de-buzzer after it has latency of its own and changes the audio
    // when it runs, so it is bypassed too: nothing may then be taken off.
    ASSERT_EQ(SelectRestorationEffect(3, 1), 1);
    ASSERT_GT(host->GetSlot(kFirstChainSlot + 3).instance->Latency(), 0);
    host->GetSlot(kFirstChainSlot + 3).instance->SetBypass(1);
    ChainApplyRequest request;
    ASSERT_EQ(ApplyRestorationChain(model, *controller, request), 1);
    EXPECT_EQ(model.GetLength(), frames);
    EXPECT_EQ(Samples("after.wav"), before);
}

// A slot that runs with latency: what the render takes off must be exactly
// what the effect delays, so the applied audio stays in place. Noise well
// below the limiter's ceiling, so that only the delay can move it.
TEST_F(ChainApplyTest, AnActiveLatencySlotKeepsTheAudioInPlace)
{
    const int frames = 10000;
    std::vector<std::int32_t> noise;
    std::uint32_t state = 12345;
    for (int i = 0; i < 2 * frames; ++i) {
        state = state * 1664525u + 1013904223u;
        noise.push_back(static_cast<std::int32_t>(state >> 20) - 2048);
    }
    WritePlainWave(Path("a.wav"), 2, 44100, 16, noise);
    WaveDocument& doc = model.Document();
    doc.Reset(Path("a.wav").c_str(), 44100, 16, 2);
    doc.AppendFileRange(Path("a.wav").c_str(), frames, 44100, 0, frames, 16, 2, false, nullptr);
    model.PushUndo(0);
    const std::vector<std::int16_t> before = Samples("before.wav");
    ASSERT_EQ(PluginHostFacade::LoadChainEffect(0, "KavlenLimiter"), 1);
    ASSERT_GT(host->GetSlot(kFirstChainSlot).instance->Latency(), 0);
    ASSERT_EQ(SelectRestorationEffect(3, 1), 1);
    ASSERT_EQ(ApplyRestorationChain(model, *controller, ChainApplyRequest{}), 1);
    const std::vector<std::int16_t> after = Samples("after.wav");
    ASSERT_EQ(after.size(), before.size());
    int bestLag = 0;
    double best = 0.0;
    for (int lag = -400; lag <= 400; ++lag) {
        double sum = 0.0;
        for (int i = 2000; i < 8000; ++i)
            sum += static_cast<double>(after[2 * static_cast<std::size_t>(i)]) *
                   before[2 * static_cast<std::size_t>(i + lag)];
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    EXPECT_EQ(bestLag, 0) << "the applied audio moved by this many frames";
}

TEST_F(ChainApplyTest, RatesOutsideTheEffectsRangeAreRefusedWithTheirMessages)
{
    const struct {
        std::uint32_t rate;
        int message;
    } cases[] = {{44099, IDS_RESTORATION_RATE_TOO_LOW}, {44100, 0}, {192000, 0}, {192001, IDS_RESTORATION_RATE_TOO_HIGH}};
    for (const auto& c : cases)
        EXPECT_EQ(CheckRestorationRate(c.rate), c.message) << c.rate;

    Open(4000, 32000);
    const int undoCount = model.Undo().GetUndoCount();
    EXPECT_EQ(ApplyRestorationChain(model, *controller, ChainApplyRequest{}), 0);
    EXPECT_EQ(model.Undo().GetUndoCount(), undoCount);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("44.1KHz"), std::string::npos) << boxes[0];
}

} // namespace
