// The plug-in calls the editor side makes, each with its follow-up idle and
// with text buffers larger than any plug-in is meant to fill.
#pragma once

#include "vst2/aeffect.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace bridge {

// Every text buffer handed to the plug-in is this large and zeroed.
constexpr std::size_t kTextBuffer = 256;

inline intptr_t Dispatch(AEffect* effect, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                         float opt = 0.0f)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

inline bool HasChunks(const AEffect* effect) { return (effect->flags & effFlagsProgramChunks) != 0; }

// effSetProgram, then effIdle.
void SelectProgram(AEffect* effect, int32_t program);
// effSetProgramName with the name cut to 24 characters, then effIdle.
void RenameProgram(AEffect* effect, int32_t program, const std::string& name);
// The program's name into text, kTextBuffer + 4 bytes, zeroed first; the
// text is cut to kTextBuffer - 1 characters whatever the plug-in wrote.
void ProgramNameIndexed(AEffect* effect, int32_t program, char* text);
std::string ProgramName(AEffect* effect, int32_t program);
// A parameter text (effGetParamName, effGetParamDisplay, effGetParamLabel).
std::string ParameterText(AEffect* effect, int32_t opcode, int32_t index);

} // namespace bridge
