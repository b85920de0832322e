// An instrument class through the handle: its pins come from the first main
// output bus only, and its notes are heard on those pins.
#include "Vst3Fixture.h"
#include "plugin/TestSynth3Processor.h"

#include <cstring>
#include <vector>

namespace {

struct NoteOn {
    VstMidiEvent midi;
    int32_t bus;
    int32_t unused;
    double position;
};

void Send(VSTHandle& handle, uint8_t status, uint8_t velocity)
{
    NoteOn note{};
    note.midi.type = kVstMidiType;
    note.midi.byteSize = 24;
    note.midi.midiData[0] = static_cast<char>(status);
    note.midi.midiData[1] = 60;
    note.midi.midiData[2] = static_cast<char>(velocity);
    struct {
        int32_t numEvents;
        intptr_t reserved;
        VstEvent* events[2];
    } block{1, 0, {reinterpret_cast<VstEvent*>(&note), nullptr}};
    handle.dispatcher(effProcessEvents, 0, 0, &block, 0);
}

// One block into four host outputs, of which an instrument with two pins
// may only write the first two.
std::vector<std::vector<float>> RunBlock(VSTHandle& handle, int frames)
{
    std::vector<std::vector<float>> out(4, std::vector<float>(static_cast<size_t>(frames), 7.0f));
    float* outputs[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
    handle.effect()->processReplacing(handle.effect(), nullptr, outputs, frames);
    return out;
}

TEST_F(Vst3Test, AnInstrumentHasThePinsOfItsFirstMainBusOnly)
{
    auto handle = Open(kGain3Bundle, testsynth3::kClassName);
    ASSERT_EQ(opened, 1);
    EXPECT_TRUE(handle->instrument());
    AEffect* effect = handle->effect();
    EXPECT_NE(effect->flags & effFlagsIsSynth, 0);
    EXPECT_EQ(effect->numInputs, 0);
    EXPECT_EQ(effect->numOutputs, 2) << "the second main bus and the auxiliary one are left out";
    for (int32_t pin = 0; pin < 2; ++pin) {
        VstPinProperties properties{};
        ASSERT_EQ(handle->dispatcher(effGetOutputProperties, pin, 0, &properties, 0), 1) << pin;
        EXPECT_STREQ(properties.label, "Main Out");
        EXPECT_EQ(properties.flags, kVstPinIsActive | kVstPinIsStereo);
    }
    VstPinProperties none{};
    EXPECT_EQ(handle->dispatcher(effGetOutputProperties, 2, 0, &none, 0), 0);
}

TEST_F(Vst3Test, AnInstrumentsNotesReachItsPins)
{
    constexpr int kFrames = 256;
    auto handle = Open(kGain3Bundle, testsynth3::kClassName);
    ASSERT_EQ(opened, 1);
    handle->dispatcher(effSetBlockSize, 0, kFrames, nullptr, 0);
    handle->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
    const struct {
        const char* what;
        uint8_t status; // 0: nothing sent before the block
        uint8_t velocity;
        float level;
    } steps[] = {
        {"silent before a note", 0, 0, 0.0f},
        {"a full note", 0x90, 127, 1.0f},
        {"held", 0, 0, 1.0f},
        {"a softer note", 0x90, 64, 64.0f / 127.0f},
        {"a note-off ends it", 0x80, 0, 0.0f},
    };
    for (const auto& step : steps) {
        if (step.status != 0)
            Send(*handle, step.status, step.velocity);
        const std::vector<std::vector<float>> out = RunBlock(*handle, kFrames);
        for (int i = 0; i < kFrames; ++i) {
            ASSERT_EQ(out[0][static_cast<size_t>(i)], step.level) << step.what;
            ASSERT_EQ(out[1][static_cast<size_t>(i)], step.level * 2.0f) << step.what;
            // Outputs past the pins stay the host's.
            ASSERT_EQ(out[2][static_cast<size_t>(i)], 7.0f) << step.what;
            ASSERT_EQ(out[3][static_cast<size_t>(i)], 7.0f) << step.what;
        }
    }
    handle->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
}

} // namespace
