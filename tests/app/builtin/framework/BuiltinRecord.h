// Drives a built-in effect's record as the plug-in host does: its identity,
// its parameters' names, labels and texts, and blocks through it.
#pragma once

#include "builtin/BuiltinEntry.h"
#include "builtin/VstWrapper.h"
#include "ThreadCount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace builtin_test {

inline intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

inline intptr_t SilentHost(AEffect*, int32_t, int32_t, intptr_t, void*, float)
{
    return 0;
}

inline intptr_t Dispatch(AEffect* effect, int32_t opcode, int32_t index = 0, intptr_t value = 0,
                         void* ptr = nullptr, float opt = 0.0f)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

inline std::string Text(AEffect* effect, int32_t opcode, int32_t index = 0)
{
    char text[256] = {};
    Dispatch(effect, opcode, index, 0, text);
    return text;
}

inline GruelAudioProcessor& ProcessorOf(AEffect* effect)
{
    return *static_cast<GruelVSTWrapper*>(static_cast<AudioEffect*>(effect->object))->Processor();
}

// What the host reads of one parameter at its default.
struct ParameterFace {
    int index;
    const char* name;
    const char* label;
    const char* text;
};

inline void ExpectParameters(AEffect* effect, const std::vector<ParameterFace>& faces)
{
    for (const ParameterFace& face : faces) {
        EXPECT_EQ(Text(effect, effGetParamName, face.index), face.name) << "parameter " << face.index;
        EXPECT_EQ(Text(effect, effGetParamLabel, face.index), face.label) << face.name;
        EXPECT_EQ(Text(effect, effGetParamDisplay, face.index), face.text) << face.name;
    }
}

// A stereo ramp through the resumed effect, in buffers apart from the output.
inline void ExpectAudioUnchanged(AEffect* effect)
{
    constexpr int kBlock = 256;
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effect, effSetBlockSize, 0, kBlock);
    Dispatch(effect, effMainsChanged, 0, 1);
    std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock, 9.0f), outR(kBlock, 9.0f);
    for (int i = 0; i < kBlock; ++i) {
        inL[static_cast<std::size_t>(i)] = 0.003f * static_cast<float>(i) - 0.4f;
        inR[static_cast<std::size_t>(i)] = -0.002f * static_cast<float>(i) + 0.25f;
    }
    float* inputs[] = {inL.data(), inR.data()};
    float* outputs[] = {outL.data(), outR.data()};
    for (int block = 0; block < 3; ++block) {
        effect->processReplacing(effect, inputs, outputs, kBlock);
        EXPECT_EQ(outL, inL) << "block " << block;
        EXPECT_EQ(outR, inR) << "block " << block;
    }
    Dispatch(effect, effMainsChanged, 0, 0);
}

// Two new instances of an effect, resumed at 48 kHz: one as it comes, the
// other after the host has written every parameter with the value it shows.
// They must sound alike, so what the prepared DSP holds is what the
// parameters show. tolerance allows for noise of the effect's own (dither
// seeded per instance); 0 asks for the same bits.
inline void ExpectPreparedDefaultsAreTheShownOnes(AEffect* (*entry)(audioMasterCallback), float tolerance)
{
    constexpr int kBlock = 512;
    AEffect* effects[] = {entry(Host), entry(Host)};
    ASSERT_NE(effects[0], nullptr);
    ASSERT_NE(effects[1], nullptr);
    for (AEffect* effect : effects) {
        Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
        Dispatch(effect, effSetBlockSize, 0, kBlock);
        Dispatch(effect, effMainsChanged, 0, 1);
    }
    AEffect* written = effects[1];
    for (int32_t i = 0; i < written->numParams; ++i)
        written->setParameter(written, i, written->getParameter(written, i));
    // Music-like material over full scale with a click now and then.
    std::vector<float> in[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    std::vector<float> out[2][2];
    for (int block = 0, t = 0; block < 48; ++block) {
        for (int i = 0; i < kBlock; ++i, ++t) {
            in[0][static_cast<std::size_t>(i)] = static_cast<float>(
                1.4 * std::sin(t * 0.031) * std::sin(t * 0.0007) + (t % 9000 == 0 ? 0.9 : 0.0));
            in[1][static_cast<std::size_t>(i)] =
                static_cast<float>(1.2 * std::sin(t * 0.027 + 1.0) * std::sin(t * 0.0005));
        }
        for (int e = 0; e < 2; ++e) {
            for (auto& channel : out[e])
                channel.assign(kBlock, 9.0f);
            float* inputs[] = {in[0].data(), in[1].data()};
            float* outputs[] = {out[e][0].data(), out[e][1].data()};
            effects[e]->processReplacing(effects[e], inputs, outputs, kBlock);
        }
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < kBlock; ++i) {
                const float a = out[0][channel][static_cast<std::size_t>(i)];
                const float b = out[1][channel][static_cast<std::size_t>(i)];
                if (tolerance == 0.0f)
                    ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0)
                        << a << " against " << b << ", block " << block << " channel " << channel << " sample " << i;
                else
                    ASSERT_NEAR(a, b, tolerance) << "block " << block << " channel " << channel << " sample " << i;
            }
    }
    for (AEffect* effect : effects) {
        Dispatch(effect, effMainsChanged, 0, 0);
        Dispatch(effect, effClose);
    }
}

// The process's threads, as the kernel lists them.
// Creates, runs and destroys the effect many times, half of the times by a
// close and half by the vendor request that deletes without one; nothing of
// it may stay behind (the leak check runs at exit).
inline void ExpectCleanLifetimes(AEffect* (*entry)(audioMasterCallback), int times)
{
    const int threads = test_threads::ThreadCount();
    std::vector<float> left(64, 0.25f), right(64, -0.25f);
    float* planes[] = {left.data(), right.data()};
    for (int i = 0; i < times; ++i) {
        AEffect* effect = entry(Host);
        ASSERT_NE(effect, nullptr) << "round " << i;
        Dispatch(effect, effOpen);
        Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
        Dispatch(effect, effSetBlockSize, 0, 64);
        Dispatch(effect, effMainsChanged, 0, 1);
        effect->processReplacing(effect, planes, planes, 64);
        void* chunk = nullptr;
        ASSERT_GT(Dispatch(effect, effGetChunk, 0, 0, &chunk), 0);
        if (i % 2 == 0) {
            Dispatch(effect, effMainsChanged, 0, 0);
            EXPECT_EQ(Dispatch(effect, effClose), 1);
        } else {
            EXPECT_EQ(Dispatch(effect, effVendorSpecific, 255), 1);
        }
    }
    EXPECT_EQ(builtin::LiveAdapterCount(), 0);
    EXPECT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    EXPECT_EQ(test_threads::SettledThreadCount(threads), threads);
}

} // namespace builtin_test
