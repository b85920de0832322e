#include "restoration/RestorationEntries.h"

#include "builtin/BuiltinEntry.h"
#include "restoration/DeBuzzerProcessor.h"
#include "restoration/DeClickerProcessor.h"
#include "restoration/DeNoiserProcessor.h"

namespace {

constexpr int32_t kVersion = 360;
const BuiltinIdentity kDeBuzzer{vst2::FourCC('K', 'v', 'D', 'B'), kVersion, "Kavlen DeBuzzer", kPlugCategRestoration};
const BuiltinIdentity kDeClicker{vst2::FourCC('K', 'v', 'D', 'C'), kVersion, "Kavlen DeClicker",
                                 kPlugCategRestoration};
const BuiltinIdentity kDeNoiser{vst2::FourCC('K', 'v', 'D', 'N'), kVersion, "Kavlen DeNoiser", kPlugCategRestoration};

} // namespace

AEffect* DeBuzzer_CreateVSTInstance(audioMasterCallback host)
{
    return builtin::CreateVSTInstance(host, [] { return new DeBuzzer_AudioProcessor; }, kDeBuzzer);
}

AEffect* DeClicker_CreateVSTInstance(audioMasterCallback host)
{
    return builtin::CreateVSTInstance(host, [] { return new DeClicker_AudioProcessor; }, kDeClicker);
}

AEffect* DeNoiser_CreateVSTInstance(audioMasterCallback host)
{
    return builtin::CreateVSTInstance(host, [] { return new DeNoiser_AudioProcessor; }, kDeNoiser);
}

AEffect* DeBuzzer_VSTEntry(audioMasterCallback host)
{
    return DeBuzzer_CreateVSTInstance(host);
}

AEffect* DeClicker_VSTEntry(audioMasterCallback host)
{
    return DeClicker_CreateVSTInstance(host);
}

AEffect* DeNoiser_VSTEntry(audioMasterCallback host)
{
    return DeNoiser_CreateVSTInstance(host);
}
