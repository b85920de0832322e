#include "ProbeAudioMaster.h"

#include "vst2/text.h"

#include <cstring>

ProbeContext TheProbe;

namespace {

bool HostCanDo(const char* what)
{
    static const char* const kCanDo[] = {"supportShell",  "shellCategory",    "sendVstTimeInfo",
                                         "sendVstEvents", "sendVstMidiEvent", "acceptIOChanges"};
    if (!what)
        return false;
    for (const char* item : kCanDo)
        if (std::strcmp(item, what) == 0)
            return true;
    return false;
}

// Plug-ins that must not be idled from inside their own request.
bool IdlesItself(const AEffect* effect)
{
    return effect->uniqueID == vst2::FourCC('N', 'o', 'E', 'f') || effect->uniqueID == vst2::FourCC('S', 't', 'S', 'S');
}

} // namespace

intptr_t ProbeAudioMaster(AEffect* effect, int32_t opcode, int32_t, intptr_t, void* ptr, float)
{
    static VstTimeInfo time{};
    const bool linked = effect && effect == TheProbe.linked;
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterCurrentId:
        if (TheProbe.shellId != 0)
            return TheProbe.shellId;
        return linked ? effect->uniqueID : 0;
    case audioMasterIdle:
    case audioMasterProcessEvents:
    case audioMasterGetParameterQuantization:
    case audioMasterGetCurrentProcessLevel:
    case audioMasterGetLanguage:
    case audioMasterUpdateDisplay:
        return 1;
    case audioMasterGetTime:
        std::memset(&time, 0, sizeof time);
        return reinterpret_cast<intptr_t>(&time);
    case audioMasterTempoAt:
        return 12000;
    case audioMasterGetNumAutomatableParameters:
        return 16384;
    case audioMasterNeedIdle:
        if (effect && effect->dispatcher && !IdlesItself(effect))
            effect->dispatcher(effect, effIdle, 0, 0, nullptr, 0.0f);
        return 1;
    case audioMasterGetSampleRate:
        return linked ? TheProbe.rate : 44100;
    case audioMasterGetAutomationState:
        return 4;
    case audioMasterGetVendorString:
        if (ptr)
            vst2::CopyText(static_cast<char*>(ptr), "Brannox", 64);
        return 1;
    case audioMasterGetProductString:
        if (ptr)
            vst2::CopyText(static_cast<char*>(ptr), "Quorlen7Pre", 64);
        return 1;
    case audioMasterGetVendorVersion:
        return 7;
    case audioMasterCanDo:
        return HostCanDo(static_cast<const char*>(ptr)) ? 1 : 0;
    case audioMasterGetDirectory:
        return reinterpret_cast<intptr_t>(TheProbe.folder.c_str());
    default:
        return 0;
    }
}
