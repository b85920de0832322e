#include "bridgeui/PluginCalls.h"

#include <algorithm>
#include <cstring>

namespace bridge {

void SelectProgram(AEffect* effect, int32_t program)
{
    Dispatch(effect, effSetProgram, 0, program);
    Dispatch(effect, effIdle);
}

void RenameProgram(AEffect* effect, int32_t program, const std::string& name)
{
    char text[kTextBuffer] = {};
    std::memcpy(text, name.data(), std::min<std::size_t>(name.size(), 24));
    Dispatch(effect, effSetProgramName, program, 0, text);
    Dispatch(effect, effIdle);
}

void ProgramNameIndexed(AEffect* effect, int32_t program, char* text)
{
    std::memset(text, 0, kTextBuffer + 4);
    Dispatch(effect, effGetNumProgramCategories);
    Dispatch(effect, effGetProgramNameIndexed, program, -1, text);
    text[kTextBuffer - 1] = '\0';
}

std::string ProgramName(AEffect* effect, int32_t program)
{
    char text[kTextBuffer + 4];
    ProgramNameIndexed(effect, program, text);
    return text;
}

std::string ParameterText(AEffect* effect, int32_t opcode, int32_t index)
{
    char text[kTextBuffer] = {};
    Dispatch(effect, opcode, index, 0, text);
    text[kTextBuffer - 1] = '\0';
    return text;
}

} // namespace bridge
