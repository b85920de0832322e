// The bridge library's exports: the effect record of a bridged plug-in, and
// the calls that name its module, its instance number and inspection loads.
#include "BridgeClient.h"

#define QA_EXPORT extern "C" __attribute__((visibility("default")))

QA_EXPORT AEffect* VSTPluginMain(audioMasterCallback host)
{
    return (new bridge::BridgeClient(host))->effect();
}

QA_EXPORT void SetRealDll(void* object, const char* path)
{
    if (object && path)
        static_cast<bridge::BridgeClient*>(object)->SetDll(path);
}

QA_EXPORT void SetThredNumber(void* object, int32_t number)
{
    if (object)
        static_cast<bridge::BridgeClient*>(object)->SetNumber(number);
}

QA_EXPORT void SetCheckFlag(void* object, int32_t flag)
{
    if (object)
        static_cast<bridge::BridgeClient*>(object)->SetCheck(flag);
}
