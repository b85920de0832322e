// Blocks through the handle: gain, bypass and latency, and the events that
// cross in both directions.
#include "Vst3Fixture.h"

#include <cmath>
#include <cstring>

using namespace Steinberg;

namespace {

// A host event record with the extension that follows it.
struct HostMidiEvent {
    VstMidiEvent midi;
    int32_t bus;
    int32_t unused;
    double position;
};
static_assert(offsetof(HostMidiEvent, bus) == sizeof(VstMidiEvent) + 0);

struct HostSysExEvent {
    int32_t type = kVstSysExType;
    int32_t byteSize = 8 + 8;
    int32_t deltaFrames = 0;
    int32_t flags = 0;
    uint8_t data[8] = {0xF0, 0x41, 0x10, 0x42, 0xF7, 0, 0, 0};
    int32_t bus = 0;
    int32_t unused = 0;
    double position = 0;
};

HostMidiEvent Midi(uint8_t status, uint8_t data1, uint8_t data2, int32_t delta = 0)
{
    HostMidiEvent e{};
    e.midi.type = kVstMidiType;
    e.midi.byteSize = 24;
    e.midi.deltaFrames = delta;
    e.midi.midiData[0] = static_cast<char>(status);
    e.midi.midiData[1] = static_cast<char>(data1);
    e.midi.midiData[2] = static_cast<char>(data2);
    return e;
}

// A VstEvents block with room for more than the two pointers it declares.
struct EventBlock {
    int32_t numEvents;
    intptr_t reserved;
    VstEvent* events[8];
};

void Send(VSTHandle& handle, std::vector<VstEvent*> list)
{
    EventBlock block{static_cast<int32_t>(list.size()), 0, {}};
    for (size_t i = 0; i < list.size(); ++i)
        block.events[i] = list[i];
    handle.dispatcher(effProcessEvents, 0, 0, &block, 0);
}

testgain3::ComponentState StateOf(VSTHandle& handle)
{
    void* data = nullptr;
    const int32_t size = handle.GetChunk(&data);
    testgain3::ComponentState state{};
    if (size >= 32 + static_cast<int32_t>(sizeof state))
        std::memcpy(&state, static_cast<uint8_t*>(data) + 32, sizeof state);
    return state;
}

class Block {
public:
    explicit Block(int frames) : frames_(frames)
    {
        for (int c = 0; c < 2; ++c) {
            in_[c].resize(static_cast<size_t>(frames));
            out_[c].assign(static_cast<size_t>(frames), -9.0f);
            for (int i = 0; i < frames; ++i)
                in_[c][static_cast<size_t>(i)] = std::sin(0.01f * static_cast<float>(i + 1) * static_cast<float>(c + 1));
            inputs_[c] = in_[c].data();
            outputs_[c] = out_[c].data();
        }
        // The side-chain pair: one pointer for each input channel the handle has.
        sideChain_.assign(static_cast<size_t>(frames), 0.0f);
        inputs_[2] = inputs_[3] = sideChain_.data();
    }
    void Run(VSTHandle& handle) { handle.effect()->processReplacing(handle.effect(), inputs_, outputs_, frames_); }
    float in(int c, int i) const { return in_[c][static_cast<size_t>(i)]; }
    float out(int c, int i) const { return out_[c][static_cast<size_t>(i)]; }
    int frames() const { return frames_; }

private:
    int frames_;
    std::vector<float> in_[2], out_[2], sideChain_;
    float* inputs_[4];
    float* outputs_[2];
};

} // namespace

TEST_F(Vst3Test, AGainSettingScalesTheBlockExactlyAndBypassPassesItThrough)
{
    auto handle = Open();
    handle->dispatcher(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    handle->dispatcher(effSetBlockSize, 0, 512, nullptr, 0);
    handle->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
    EXPECT_EQ(handle->effect()->initialDelay, testgain3::kLatency);
    handle->SetParameter(0, 0.25f);
    Block block(512);
    block.Run(*handle);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < block.frames(); ++i)
            ASSERT_EQ(block.out(c, i), block.in(c, i) * 0.5f) << c << ":" << i;
    // The meter the processor reports reaches the controller on the timer.
    handle->onTimer();
    EXPECT_DOUBLE_EQ(handle->controller()->getParamNormalized(testgain3::kMeter), 0.25);

    EXPECT_EQ(handle->dispatcher(effSetBypass, 0, 1, nullptr, 0), 1);
    Block bypassed(512);
    bypassed.Run(*handle);
    for (int i = 0; i < bypassed.frames(); ++i)
        ASSERT_EQ(bypassed.out(1, i), bypassed.in(1, i));
    handle->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
}

// Host buffers in every arrangement the host may hand: separate, in place,
// crossed, shared, overlapping by a sample or missing. Each must end with the
// bits a block gives when every channel is copied in, processed and copied
// out in channel order.
TEST_F(Vst3Test, BlocksOnSharedOrOverlappingHostBuffersGiveTheBitsOfCopiedOnes)
{
    constexpr int kFrames = 512;
    constexpr int kPool = 4;
    constexpr float kFactor = 0.5f; // gain 0.25
    auto handle = Open();
    ASSERT_TRUE(handle->SetSideChainEnabled(0));
    handle->dispatcher(effSetBlockSize, 0, kFrames, nullptr, 0);
    handle->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
    handle->SetParameter(0, 0.25f);

    struct Layout {
        const char* what;
        int in[2], inOffset[2];
        int out[2], outOffset[2]; // buffer -1: a null pointer
    };
    const Layout layouts[] = {
        {"separate", {0, 1}, {0, 0}, {2, 3}, {0, 0}},
        {"in place", {0, 1}, {0, 0}, {0, 1}, {0, 0}},
        {"crossed", {0, 1}, {0, 0}, {1, 0}, {0, 0}},
        {"one buffer for both outputs", {0, 1}, {0, 0}, {2, 2}, {0, 0}},
        {"output a sample into its input", {0, 1}, {0, 0}, {0, 3}, {1, 0}},
        {"output overlapping the other input", {0, 1}, {0, 0}, {2, 0}, {0, 5}},
        {"one input for both channels", {0, 0}, {0, 0}, {2, 3}, {0, 0}},
        {"a null output", {0, 1}, {0, 0}, {-1, 3}, {0, 0}},
    };
    for (const Layout& layout : layouts) {
        std::vector<float> pool[kPool];
        for (int b = 0; b < kPool; ++b) {
            pool[b].resize(kFrames + 8);
            for (size_t i = 0; i < pool[b].size(); ++i)
                pool[b][i] = b < 2 ? std::sin(0.013f * static_cast<float>(i + 1) * static_cast<float>(b + 1)) : -9.0f;
        }
        std::vector<float> expected[kPool];
        for (int b = 0; b < kPool; ++b)
            expected[b] = pool[b];
        const auto at = [](std::vector<float>* buffers, int buffer, int offset) {
            return buffer < 0 ? nullptr : buffers[buffer].data() + offset;
        };
        // Copied in, processed, copied out channel by channel.
        std::vector<float> scaled[2];
        for (int c = 0; c < 2; ++c) {
            const float* from = at(expected, layout.in[c], layout.inOffset[c]);
            for (int i = 0; i < kFrames; ++i)
                scaled[c].push_back(from[i] * kFactor);
        }
        for (int c = 0; c < 2; ++c)
            if (float* to = at(expected, layout.out[c], layout.outOffset[c]))
                std::copy(scaled[c].begin(), scaled[c].end(), to);

        float* inputs[2] = {at(pool, layout.in[0], layout.inOffset[0]), at(pool, layout.in[1], layout.inOffset[1])};
        float* outputs[2] = {at(pool, layout.out[0], layout.outOffset[0]), at(pool, layout.out[1], layout.outOffset[1])};
        handle->effect()->processReplacing(handle->effect(), inputs, outputs, kFrames);
        for (int b = 0; b < kPool; ++b)
            EXPECT_EQ(std::memcmp(pool[b].data(), expected[b].data(), pool[b].size() * sizeof(float)), 0)
                << layout.what << ", buffer " << b;
    }
    // The host's buffers are gone now: the plug-in's own call must not see them.
    EXPECT_EQ(handle->ProcessDirect(kFrames), kResultOk);
    handle->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
}

// A host that keeps its pointer arrays and changes what they point at, or
// the block's length, between blocks: each block is planned for what it is
// given, the second of two alike as much as the first; with and without the
// side-chain pair, whose pointers the host hands after the main pair.
TEST_F(Vst3Test, BlocksFollowTheHostBuffersAndLengthsAsTheyChangeBetweenCalls)
{
    constexpr int kPool = 4;
    constexpr int kSize = 1024;
    constexpr float kFactor = 0.5f; // gain 0.25
    struct Step {
        const char* what;
        int frames;
        int in[2];
        int out[2], outOffset[2]; // into the pool
    };
    // An output 300 samples into an input overlaps it at 512 frames, not at 256.
    const Step steps[] = {
        {"separate", 512, {0, 1}, {2, 3}, {0, 0}},
        {"in place", 512, {0, 1}, {0, 1}, {0, 0}},
        {"separate again", 512, {0, 1}, {2, 3}, {0, 0}},
        {"crossed", 512, {0, 1}, {1, 0}, {0, 0}},
        {"the second output alone", 512, {0, 1}, {1, 3}, {0, 0}},
        {"the first input alone", 512, {2, 1}, {1, 3}, {0, 0}},
        {"the second input alone", 512, {2, 0}, {1, 3}, {0, 0}},
        {"apart at 256", 256, {0, 1}, {0, 3}, {300, 0}},
        {"overlapping at 512", 512, {0, 1}, {0, 3}, {300, 0}},
    };
    for (int sideChain = 0; sideChain < 2; ++sideChain) {
        auto handle = Open();
        ASSERT_TRUE(handle->SetSideChainEnabled(sideChain));
        handle->dispatcher(effSetBlockSize, 0, 512, nullptr, 0);
        handle->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
        handle->SetParameter(0, 0.25f);
        std::vector<float> pool[kPool];
        for (auto& buffer : pool)
            buffer.resize(kSize);
        std::vector<float> side(kSize, 0.0f);
        float* inputs[4] = {nullptr, nullptr, side.data(), side.data()};
        float* outputs[2] = {};
        for (const Step& step : steps)
            for (int run = 0; run < 2; ++run) {
                for (int b = 0; b < kPool; ++b)
                    for (int i = 0; i < kSize; ++i)
                        pool[b][static_cast<size_t>(i)] = std::sin(0.01f * static_cast<float>(i + 1) * (b + 1));
                std::vector<float> expected[kPool];
                for (int b = 0; b < kPool; ++b)
                    expected[b] = pool[b];
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < step.frames; ++i)
                        expected[step.out[c]][static_cast<size_t>(step.outOffset[c] + i)] =
                            pool[step.in[c]][static_cast<size_t>(i)] * kFactor;
                for (int c = 0; c < 2; ++c) {
                    inputs[c] = pool[step.in[c]].data();
                    outputs[c] = pool[step.out[c]].data() + step.outOffset[c];
                }
                handle->effect()->processReplacing(handle->effect(), inputs, outputs, step.frames);
                for (int b = 0; b < kPool; ++b)
                    EXPECT_EQ(pool[b], expected[b])
                        << step.what << ", side chain " << sideChain << ", run " << run << ", buffer " << b;
            }
        handle->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
    }
}

TEST_F(Vst3Test, TheSideChainStartsOffAndCountsItsChannelsOnceEnabled)
{
    auto handle = Open();
    EXPECT_TRUE(handle->HasAuxInput());
    EXPECT_EQ(handle->GetInputChannelCount(), 4); // enabled at construction
    ASSERT_TRUE(handle->SetSideChainEnabled(0));
    EXPECT_EQ(handle->GetInputChannelCount(), 2);
    EXPECT_EQ(handle->sideChainBusMask(), ~uint64_t{0});
    ASSERT_TRUE(handle->SetSideChainEnabled(1));
    EXPECT_EQ(handle->GetInputChannelCount(), 4);
    EXPECT_EQ(handle->sideChainBusMask(), 2u);
    EXPECT_EQ(handle->mainInputBusMask(), 1u);
}

TEST_F(Vst3Test, NotesAndSysExReachTheProcessorConverted)
{
    auto handle = Open();
    handle->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
    HostMidiEvent noteOn = Midi(0x91, 60, 100);
    HostSysExEvent sysex;
    Send(*handle, {reinterpret_cast<VstEvent*>(&noteOn), reinterpret_cast<VstEvent*>(&sysex)});
    Block(64).Run(*handle);
    testgain3::ComponentState state = StateOf(*handle);
    EXPECT_EQ(state.notes, 1);
    EXPECT_EQ(state.lastPitch, 60);
    EXPECT_EQ(state.lastVelocityMilli, static_cast<int>(100 / 127.0f * 1000.0f + 0.5f));
    EXPECT_EQ(state.sysexBytes, 8);

    // Velocity 0 is a note-off; a note-off carries its own velocity.
    HostMidiEvent silent = Midi(0x90, 61, 0);
    Send(*handle, {reinterpret_cast<VstEvent*>(&silent)});
    Block(64).Run(*handle);
    state = StateOf(*handle);
    EXPECT_EQ(state.notes, 1);
    EXPECT_EQ(state.lastPitch, 61);
    EXPECT_EQ(state.lastVelocityMilli, 0);
    HostMidiEvent off = Midi(0x80, 62, 0);
    off.midi.noteOffVelocity = 127;
    Send(*handle, {reinterpret_cast<VstEvent*>(&off)});
    Block(64).Run(*handle);
    EXPECT_EQ(StateOf(*handle).lastVelocityMilli, -1000);
}

TEST_F(Vst3Test, ControllersAndPitchBendBecomeTheirMappedParameters)
{
    auto handle = Open();
    handle->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
    HostMidiEvent pan = Midi(0xB0, 10, 127);
    HostMidiEvent bend = Midi(0xE0, 0x7F, 0x7F);
    HostMidiEvent unmapped = Midi(0xB0, 11, 64);
    Send(*handle, {reinterpret_cast<VstEvent*>(&pan), reinterpret_cast<VstEvent*>(&bend),
                   reinterpret_cast<VstEvent*>(&unmapped)});
    Block(64).Run(*handle);
    handle->onTimer();
    EXPECT_EQ(handle->controller()->getParamNormalized(testgain3::kPan), 0.9999999962747097);
    EXPECT_EQ(handle->controller()->getParamNormalized(testgain3::kMode), 1.0);
    // The pitch bend moved the processor's mode too: two steps of three.
    EXPECT_EQ(StateOf(*handle).mode, 2);
}

TEST_F(Vst3Test, OutputNotesComeBackAsVst2EventsWithTheirVelocity)
{
    auto handle = Open();
    handle->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
    HostMidiEvent noteOn = Midi(0x93, 64, 100, 5);
    noteOn.midi.flags = 1;
    noteOn.bus = 0;
    noteOn.position = 2.5;
    Send(*handle, {reinterpret_cast<VstEvent*>(&noteOn)});
    Block(64).Run(*handle);
    ASSERT_EQ(CountReports(audioMasterProcessEvents), 1);
    Vst3OutputEventBuffer* buffer = handle->outputEventBuffer();
    ASSERT_EQ(buffer->numEvents, 1);
    const auto* midi = reinterpret_cast<const VstMidiEvent*>(buffer->events[0]);
    EXPECT_EQ(midi->type, kVstMidiType);
    EXPECT_EQ(midi->byteSize, 24);
    EXPECT_EQ(midi->deltaFrames, 5);
    EXPECT_EQ(midi->flags, 1);
    EXPECT_EQ(static_cast<uint8_t>(midi->midiData[0]), 0x93);
    EXPECT_EQ(midi->midiData[1], 64);
    EXPECT_EQ(midi->midiData[2], 100);
    double position = 0;
    std::memcpy(&position, reinterpret_cast<const uint8_t*>(midi) + 40, sizeof position);
    EXPECT_EQ(position, 2.5);
}

TEST_F(Vst3Test, RateAndBlockChangesWhileProcessingAreDropped)
{
    auto handle = Open();
    handle->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
    handle->dispatcher(effStartProcess, 0, 0, nullptr, 0);
    handle->dispatcher(effSetBlockSize, 0, 64, nullptr, 0);
    Block block(512);
    block.Run(*handle);
    // Still the 4096 frames of the set-up: the whole block was processed.
    EXPECT_EQ(block.out(0, 511), block.in(0, 511));
    handle->dispatcher(effStopProcess, 0, 0, nullptr, 0);
    handle->dispatcher(effSetBlockSize, 0, 64, nullptr, 0);
    Block shorter(512);
    shorter.Run(*handle);
    EXPECT_EQ(shorter.out(0, 63), shorter.in(0, 63));
    EXPECT_EQ(shorter.out(0, 64), -9.0f);
}

// Closing lets the process data's pointer lists go while the host's buffers
// are handed to the plug-in; a class opened again on the handle starts from
// its own buffers.
TEST_F(Vst3Test, AClassOpenedAgainAfterCloseProcessesTheHostsBuffers)
{
    auto handle = Open();
    ASSERT_EQ(opened, 1);
    handle->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
    Block(64).Run(*handle);
    handle->Close();
    ASSERT_EQ(OpenVst3Class(handle.get(), testgain3::kClassName, 0, 44100, &RecordingHost), 1);
    handle->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
    handle->SetParameter(0, 0.25f);
    Block block(64);
    block.Run(*handle);
    for (int i = 0; i < block.frames(); ++i)
        ASSERT_EQ(block.out(1, i), block.in(1, i) * 0.5f) << i;
    handle->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
}
