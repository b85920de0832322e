#include "pluginhost/PluginHost.h"

#include "pluginhost/EditorWindows.h"

#include <algorithm>

namespace {

PluginHost* theHost = nullptr;

} // namespace

PluginHost* GetPluginHost()
{
    return theHost;
}

void SetPluginHost(PluginHost* host)
{
    theHost = host;
}

int GetPluginListEntry(int index, PluginListEntry* out)
{
    if (!theHost || index < 0 || static_cast<std::size_t>(index) >= theHost->PluginList().size())
        return 0;
    const std::string otherGroup = out->otherGroup;
    *out = theHost->PluginList()[static_cast<std::size_t>(index)];
    out->otherGroup = otherGroup;
    return 1;
}

void BufferPair::Allocate(int block)
{
    const std::size_t size = static_cast<std::size_t>(std::max(block, 1)) * 10;
    left.assign(size, 0.0f);
    right.assign(size, 0.0f);
    planes[0] = left.data();
    planes[1] = right.data();
}

void BufferPair::Free()
{
    left = {};
    right = {};
    planes[0] = planes[1] = nullptr;
}

void PluginSlot::Unload()
{
    // The editor window goes before the plug-in it shows.
    if (instance)
        ClosePluginEditor(instance.get());
    instance.reset();
    state = -1;
}

PluginHost::PluginHost() = default;

PluginHost::~PluginHost()
{
    UnloadChainAndPreviewSlots();
    for (BufferPair* pair : {&pairA_, &pairB_, &chainScratch_, &previewScratch_, &rackScratch_})
        pair->Free();
    // The rack slots go last, with the slot table.
    for (int slot = 0; slot < kRackSlots; ++slot)
        slots_[static_cast<std::size_t>(slot)].Unload();
}

void PluginHost::UnloadChainAndPreviewSlots()
{
    for (int slot = kFirstChainSlot; slot < kPreviewSlot; ++slot)
        GetSlot(slot).Unload();
    if (GetSlot(kPreviewSlot).instance)
        GetSlot(kPreviewSlot).Unload();
}
