#include "ConverterPool.h"

#include "ModuleState.h"

#include "MobileConv/ConverterEntry.h"
#include "win32/files.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kMaxSlots = 100;

struct Pool {
    std::vector<bool> busy = std::vector<bool>(kMaxSlots, false);
    unsigned counter = 0;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

}  // namespace

int AcquireConverterCopy(std::string& name)
{
    Pool& pool = ThePool();
    for (int i = 0; i < kMaxSlots; ++i) {
        if (!pool.busy[static_cast<std::size_t>(i)]) {
            pool.busy[static_cast<std::size_t>(i)] = true;
            name = ModuleFolder() + kMp4ConvFile;
            return i;
        }
    }
    return -1;
}

void ReleaseConverterCopy(int slot)
{
    if (slot >= 0 && slot < kMaxSlots)
        ThePool().busy[static_cast<std::size_t>(slot)] = false;
}

std::string NextFlvWorkName()
{
    char temp[4096];
    GetTempPathA(sizeof temp, temp);
    char name[4200];
    std::snprintf(name, sizeof name, "%snul%03u.avi", temp, ThePool().counter++ % 100);
    return name;
}
