#include "shellui/neighbours/AsioDeviceEngine.h"

#include <new>

namespace {

CAsioDeviceEngine* engine = nullptr;

} // namespace

void CreateAsioDeviceEngine()
{
    if (engine == nullptr)
        engine = new (std::nothrow) CAsioDeviceEngine;
}

void DestroyAsioDeviceEngine()
{
    delete engine;
    engine = nullptr;
}

CAsioDeviceEngine* GetAsioDeviceEngine()
{
    return engine;
}
