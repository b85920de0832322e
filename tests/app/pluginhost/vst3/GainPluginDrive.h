// What the tests of other makers' gain plug-ins do with a handle: read a
// text, start it at 48 kHz, run a block of a ramp, take its chunk.
#pragma once

#include "vst3host/VSTHandle.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::string Text(VSTHandle& handle, int32_t opcode, int32_t index = 0)
{
    char text[256] = {};
    handle.dispatcher(opcode, index, 0, text, 0);
    return text;
}

// The ratios of output to input over one block of a stereo ramp.
inline std::vector<float> GainRatios(VSTHandle& handle, int frames)
{
    std::vector<float> in[2], out[2];
    float* inputs[2];
    float* outputs[2];
    for (int c = 0; c < 2; ++c) {
        in[c].resize(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            in[c][static_cast<size_t>(i)] = static_cast<float>(i + 1 + c * frames) / static_cast<float>(4 * frames);
        out[c].assign(static_cast<size_t>(frames), -9.0f);
        inputs[c] = in[c].data();
        outputs[c] = out[c].data();
    }
    handle.effect()->processReplacing(handle.effect(), inputs, outputs, frames);
    std::vector<float> ratios;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            ratios.push_back(out[c][static_cast<size_t>(i)] / in[c][static_cast<size_t>(i)]);
    return ratios;
}

inline std::vector<uint8_t> ChunkOf(VSTHandle& handle)
{
    void* data = nullptr;
    const auto size = static_cast<int32_t>(handle.dispatcher(effGetChunk, 0, 0, &data, 0));
    const auto* bytes = static_cast<const uint8_t*>(data);
    return size > 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

inline void Start(VSTHandle& handle)
{
    handle.dispatcher(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    handle.dispatcher(effSetBlockSize, 0, 512, nullptr, 0);
    handle.dispatcher(effMainsChanged, 0, 1, nullptr, 0);
}
