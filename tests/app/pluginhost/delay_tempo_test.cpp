// The delay plug-ins in rack slots, following the editor's tempo through the
// host's own time answers: each note value lands on its sample, and a tempo
// change moves the echo.
#include "HostFixture.h"

#include "pluginhost/HostCallbacks.h"

#include "dualdelay/DualDelayParams.h"
#include "moddelay/ModDelayParams.h"
#include "tapdelay/TapDelayParams.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kRate = 48000;
constexpr int kBlock = 512;
// The note values' lengths in ticks of 480 to the quarter, as the note lists
// order them ("1/64" .. "1 Bar", with the triplets between).
constexpr int32_t kTicks[10] = {30, 60, 120, 160, 240, 320, 480, 640, 960, 1920};

template <class Descriptor>
float Norm(const Descriptor& d, int32_t grid)
{
    return static_cast<float>(grid - d.min) / static_cast<float>(d.max - d.min);
}

class DelayTempoTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        savedTempo = EditorTempo.load();
    }
    void TearDown() override
    {
        EditorTempo.store(savedTempo);
        HostTest::TearDown();
    }
    PluginInstance* Load(const char* name, const std::string& path)
    {
        if (host->PluginList().empty())
            AddEntry(name, path);
        if (!host->LoadSlotPlugin(path, name, kRate, 0, -1))
            return nullptr;
        return host->GetSlot(0).instance.get();
    }
    // The left output of the rack for an impulse on the left at frame 0.
    std::vector<float> ImpulseResponse(int frames)
    {
        std::vector<float> result;
        for (int at = 0; at < frames; at += kBlock) {
            std::vector<float> inL(kBlock, 0.0f), inR(kBlock, 0.0f), outL(kBlock, 0.0f), outR(kBlock, 0.0f);
            if (at == 0)
                inL[0] = 1.0f;
            float* in[2] = {inL.data(), inR.data()};
            float* out[2] = {outL.data(), outR.data()};
            int produced = 0;
            EXPECT_EQ(host->ProcessRack(in, out, &produced, kBlock), 1);
            result.insert(result.end(), outL.begin(), outL.end());
        }
        return result;
    }
    // Silence through the rack, so that a change reaches its end.
    void RunSilence(int frames)
    {
        std::vector<float> l(kBlock, 0.0f), r(kBlock, 0.0f), ol(kBlock), orr(kBlock);
        float* in[2] = {l.data(), r.data()};
        float* out[2] = {ol.data(), orr.data()};
        int produced = 0;
        for (int done = 0; done < frames; done += kBlock)
            host->ProcessRack(in, out, &produced, kBlock);
    }
    static int FirstAbove(const std::vector<float>& x, float level)
    {
        for (std::size_t i = 0; i < x.size(); ++i)
            if (std::fabs(x[i]) > level)
                return static_cast<int>(i);
        return -1;
    }
    static int PeakAt(const std::vector<float>& x)
    {
        int at = -1;
        float best = 0.0f;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (std::fabs(x[i]) > best)
                best = std::fabs(x[i]), at = static_cast<int>(i);
        return at;
    }

    int32_t savedTempo = 12000;
};

// 125 BPM makes a quarter 480 ms: every note value is a whole number of
// milliseconds equal to its ticks, triplets included.
TEST_F(DelayTempoTest, DualDelayHostModePutsEachNoteValueOnItsSample)
{
    using namespace dualdelay;
    EditorTempo.store(12500);
    for (int32_t note = 0; note < 10; ++note) {
        PluginInstance* plugin = Load("DualDelay", QA_DUALDELAY_MODULE);
        ASSERT_NE(plugin, nullptr);
        plugin->SetParameter(kWetL, 1.0f);
        plugin->SetParameter(kNoteL, Norm(kDescriptors[kNoteL], note));
        plugin->SetParameter(kTimeModeL, Norm(kDescriptors[kTimeModeL], kModeHost));
        Prepare(kBlock, kRate);
        const int expected = kTicks[note] * 48;
        EXPECT_EQ(FirstAbove(ImpulseResponse(expected + kBlock), 0.5f), expected) << "note " << note;
        host->GetSlot(0).Unload();
    }
}

TEST_F(DelayTempoTest, DualDelayFollowsATempoChangeInTheEditor)
{
    using namespace dualdelay;
    EditorTempo.store(12000);
    PluginInstance* plugin = Load("DualDelay", QA_DUALDELAY_MODULE);
    ASSERT_NE(plugin, nullptr);
    plugin->SetParameter(kWetL, 1.0f);
    plugin->SetParameter(kNoteL, Norm(kDescriptors[kNoteL], 4)); // 1/8
    plugin->SetParameter(kTimeModeL, Norm(kDescriptors[kTimeModeL], kModeHost));
    Prepare(kBlock, kRate);
    EXPECT_EQ(FirstAbove(ImpulseResponse(250 * 48 + kBlock), 0.5f), 250 * 48);
    // 140 BPM: an eighth is 214.29 ms, taken in whole milliseconds.
    EditorTempo.store(14000);
    RunSilence(2 * kBlock);
    plugin->Dispatch(effStartProcess);
    EXPECT_EQ(FirstAbove(ImpulseResponse(214 * 48 + kBlock), 0.5f), 214 * 48);
    char text[64] = {};
    plugin->Dispatch(effGetParamDisplay, kBpmL, 0, text);
    EXPECT_STREQ(text, "140.0");
}

TEST_F(DelayTempoTest, ModDelayHostModePutsEachNoteValueOnItsSample)
{
    using namespace moddelay;
    // The oversampling converter's own delay, from the echo at 0 ms.
    PluginInstance* plugin = Load("ModDelay", QA_MODDELAY_MODULE);
    ASSERT_NE(plugin, nullptr);
    plugin->SetParameter(kBalance, 1.0f);
    Prepare(kBlock, kRate);
    const int latency = PeakAt(ImpulseResponse(kBlock));
    ASSERT_GE(latency, 0);
    ASSERT_LE(latency, 2);
    host->GetSlot(0).Unload();

    EditorTempo.store(12500);
    for (int32_t note = 0; note < 10; ++note) {
        plugin = Load("ModDelay", QA_MODDELAY_MODULE);
        ASSERT_NE(plugin, nullptr);
        plugin->SetParameter(kBalance, 1.0f);
        plugin->SetParameter(kNote, Norm(kDescriptors[kNote], note));
        plugin->SetParameter(kTimeMode, Norm(kDescriptors[kTimeMode], kModeHost));
        Prepare(kBlock, kRate);
        const int expected = kTicks[note] * 48 + latency;
        EXPECT_EQ(PeakAt(ImpulseResponse(expected + kBlock)), expected) << "note " << note;
        host->GetSlot(0).Unload();
    }
}

TEST_F(DelayTempoTest, ModDelayGlidesToTheEditorsNewTempo)
{
    using namespace moddelay;
    EditorTempo.store(12000);
    PluginInstance* plugin = Load("ModDelay", QA_MODDELAY_MODULE);
    ASSERT_NE(plugin, nullptr);
    plugin->SetParameter(kBalance, 1.0f);
    plugin->SetParameter(kNote, Norm(kDescriptors[kNote], 6)); // 1/4
    plugin->SetParameter(kTimeMode, Norm(kDescriptors[kTimeMode], kModeHost));
    Prepare(kBlock, kRate);
    const std::vector<float> first = ImpulseResponse(500 * 48 + kBlock);
    const int latency = PeakAt(first) - 500 * 48;
    EXPECT_GE(latency, 0);
    EXPECT_LE(latency, 2);
    // 140 BPM: a quarter is 428.57 ms, 429 whole; the glide takes its time
    // (twice the change when growing, the change when shrinking).
    EditorTempo.store(14000);
    RunSilence(2 * 500 * 48);
    plugin->Dispatch(effStartProcess);
    EXPECT_EQ(PeakAt(ImpulseResponse(429 * 48 + kBlock)), 429 * 48 + latency);
}

TEST_F(DelayTempoTest, TapDelaySyncSpacesTheTapsByTheEditorsTempo)
{
    using namespace tapdelay;
    struct Case {
        int32_t tempo; // BPM x 100
        int32_t note;  // Quarter, 8th, 16th, 32th
        double noteMs;
    } cases[] = {{12500, 0, 480.0}, {12500, 1, 240.0}, {12500, 3, 60.0}, {15000, 2, 100.0}, {9000, 0, 2000.0 / 3.0}};
    for (const Case& c : cases) {
        EditorTempo.store(c.tempo);
        PluginInstance* plugin = Load("TapDelay", QA_TAPDELAY_MODULE);
        ASSERT_NE(plugin, nullptr);
        plugin->SetParameter(kBalance, 1.0f);
        for (int32_t j = 0; j < kTaps; ++j)
            plugin->SetParameter(kDelayOn + j, 1.0f);
        plugin->SetParameter(kSyncNote, static_cast<float>(c.note) / 3.0f);
        plugin->SetParameter(kTempoSync, 1.0f);
        Prepare(kBlock, kRate);
        // Taps land on whole samples (a fraction is cut off), each at half
        // scale; a tap that would reach 4000 ms keeps its 10 ms.
        std::vector<int> expected;
        for (int32_t j = 0; j < kTaps; ++j) {
            const double ms = (j + 1) * c.noteMs < 4000.0 ? (j + 1) * c.noteMs : 10.0;
            expected.push_back(static_cast<int>(static_cast<float>(kRate) * static_cast<float>(ms) / 1000.0f));
        }
        std::sort(expected.begin(), expected.end());
        const std::vector<float> out = ImpulseResponse(expected.back() + kBlock);
        std::vector<int> found;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i] != 0.0f) {
                found.push_back(static_cast<int>(i));
                EXPECT_FLOAT_EQ(out[i], 0.5f) << i;
            }
        EXPECT_EQ(found, expected) << "tempo " << c.tempo << " note " << c.note;
        host->GetSlot(0).Unload();
    }
}

} // namespace
