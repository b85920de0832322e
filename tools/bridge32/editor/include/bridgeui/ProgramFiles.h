// Bank (".fxb") and program (".fxp") files of the bridged plug-in, in the
// published VST 2 layout: big-endian "CcnK" records holding parameter values
// ("FxBk", "FxCk") or the plug-in's opaque chunk ("FBCh", "FPCh"). Everything
// here runs on the editor's thread and calls the plug-in directly.
#pragma once

#include "vst2/aeffect.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bridge {

// Loads: 0 success; -1 the file cannot be read; -2 not a valid file for this
// plug-in (also a damaged or cut one); -3 made for another plug-in.
int32_t LoadProgramFile(AEffect* effect, const std::string& path);
int32_t LoadBankFile(AEffect* effect, const std::string& path);
// Saves: 0 success; -1 failure, the file at path then left as it was.
int32_t SaveProgramFile(AEffect* effect, const std::string& path);
int32_t SaveBankFile(AEffect* effect, const std::string& path);

struct ProgramRecord {
    std::string name; // at most 24 characters
    std::vector<float> values;
};

struct FileImage {
    enum Kind { kOther, kValues, kChunk } kind = kOther;
    // Bank: the records below the plug-in's program count read before any
    // refusal; program file: its one record.
    std::vector<ProgramRecord> programs;
    std::string chunkName;           // the opaque program's name
    const uint8_t* chunk = nullptr;  // inside the parsed bytes
    int32_t chunkSize = 0;
};

// What the bytes hold for a plug-in of that id, with the load's result code.
// Every count and size is checked against the bytes that are left.
int32_t ParseProgramFile(const uint8_t* data, std::size_t size, int32_t uniqueId, bool chunkPlugin, FileImage* image);
int32_t ParseBankFile(const uint8_t* data, std::size_t size, int32_t uniqueId, bool chunkPlugin, int32_t keepPrograms,
                      FileImage* image);

// The file's bytes for the plug-in as it is now; false when an opaque
// plug-in gives no chunk.
bool MakeProgramFile(AEffect* effect, std::vector<uint8_t>* bytes);
bool MakeBankFile(AEffect* effect, std::vector<uint8_t>* bytes);

} // namespace bridge
