// The host's image of one plug-in's state: its chunk (after the
// "VSTBANKDATA" header with the bypass byte) when the plug-in keeps its
// state as one, otherwise every program with its parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PluginInstance;

// GetPluginStateSize: the plug-in's state cannot be taken as a block (a chunk
// larger than a block can say, or one the bridge could not carry).
constexpr int kStateTooLarge = -1;

// Bytes SavePluginState writes now; 0 without instance, or kStateTooLarge.
int GetPluginStateSize(PluginInstance* instance);
// 0 written; -1 when the state does not fit the buffer or cannot be taken.
int SavePluginState(PluginInstance* instance, uint8_t* buffer, std::size_t size);
// The plug-in's state as a block in out (empty: nothing to keep); false,
// after a message naming the plug-in, when it cannot be taken or held.
bool TakePluginState(PluginInstance* instance, std::vector<uint8_t>* out);
// 0 applied; -1 no instance or another plug-in's block; -2 a damaged block
// (negative counts or sizes, or sizes past its end).
int LoadPluginState(PluginInstance* instance, const uint8_t* block, std::size_t length);

struct ProgramImage {
    std::string name; // cut to 24 characters
    std::vector<float> values;
};

struct StateImage {
    bool chunkForm = false;
    bool hasBypass = false;
    uint8_t bypass = 0;
    const uint8_t* chunk = nullptr;
    int32_t chunkSize = 0;
    int32_t uniqueId = 0;
    std::vector<ProgramImage> programs;
    int32_t currentProgram = 0;
};

// Reads a block as a chunk plug-in's or as the program form: 0, or -2.
int ParseStateBlock(const uint8_t* block, std::size_t length, bool chunkPlugin, StateImage* image);
