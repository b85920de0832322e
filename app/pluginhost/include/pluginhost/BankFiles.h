// The VST 2 bank and program files (".fxb", ".fxp"), big-endian "CcnK"
// records: regular banks and programs of parameter values ("FxBk", "FxCk")
// and opaque ones carrying the plug-in's chunk ("FBCh", "FPCh").
#pragma once

#include "pluginhost/StateBlock.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PluginInstance;

// 0 success; -1 the file did not open (or, saving, no chunk came); -2 not a
// bank or program or a damaged one; -3 another plug-in's file.
int LoadBankFile(PluginInstance* instance, const std::string& path);
int LoadProgramFile(PluginInstance* instance, const std::string& path);
int SaveBankFile(PluginInstance* instance, const std::string& path);
int SaveProgramFile(PluginInstance* instance, const std::string& path);

struct BankImage {
    enum Kind { kOther, kRegular, kOpaque } kind = kOther;
    std::vector<ProgramImage> programs; // those read before any refusal
    const uint8_t* chunk = nullptr;
    int32_t chunkSize = 0;
};

// What a file's bytes hold for a plug-in of that id; the code is the load's
// result, with the programs read before a refusal kept in the image.
int ParseBankImage(const uint8_t* data, std::size_t size, int32_t uniqueId, bool chunkPlugin, BankImage* image);
int ParseProgramImage(const uint8_t* data, std::size_t size, int32_t uniqueId, bool chunkPlugin, BankImage* image);
