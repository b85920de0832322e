#include "eqreverb/EQReverbEntries.h"

#include "builtin/BuiltinEntry.h"
#include "eqreverb/EQProcessor.h"
#include "eqreverb/LimiterProcessor.h"
#include "eqreverb/ReverbProcessor.h"

namespace {

constexpr int32_t kVersion = 360;
const BuiltinIdentity kEQ{vst2::FourCC('N', 'T', 'E', 'Q'), kVersion, "Kavlen EQ", kPlugCategEffect};
const BuiltinIdentity kLimiter{vst2::FourCC('O', 'L', 'N', 'T'), kVersion, "Kavlen Limiter", kPlugCategMastering};
const BuiltinIdentity kReverb{vst2::FourCC('r', 'r', 'r', 'r'), kVersion, "Kavlen Reverb", kPlugCategRoomFx};

} // namespace

AEffect* EQ_CreateVSTInstance(audioMasterCallback host)
{
    return builtin::CreateVSTInstance(host, [] { return new EQ_AudioProcessor; }, kEQ);
}

AEffect* Limiter_CreateVSTInstance(audioMasterCallback host)
{
    return builtin::CreateVSTInstance(host, [] { return new Limiter_AudioProcessor; }, kLimiter);
}

AEffect* Reverb_CreateVSTInstance(audioMasterCallback host)
{
    return builtin::CreateVSTInstance(host, [] { return new Reverb_AudioProcessor; }, kReverb);
}

AEffect* EQ_VSTEntry(audioMasterCallback host)
{
    return EQ_CreateVSTInstance(host);
}

AEffect* Limiter_VSTEntry(audioMasterCallback host)
{
    return Limiter_CreateVSTInstance(host);
}

AEffect* Reverb_VSTEntry(audioMasterCallback host)
{
    return Reverb_CreateVSTInstance(host);
}
