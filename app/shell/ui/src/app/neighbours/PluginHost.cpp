#include "shellui/neighbours/PluginHost.h"

#include "shellui/MainFrame.h"

#include <new>

namespace {

PluginHost* host = nullptr;

} // namespace

void CreatePluginHost()
{
    if (host != nullptr)
        return;
    host = new (std::nothrow) PluginHost;
    // The scan has nothing to load; it still ends the splash window.
    CloseOpeningDialog();
}

void DestroyPluginHost()
{
    delete host;
    host = nullptr;
}

PluginHost* GetPluginHost()
{
    return host;
}

BOOL CVSTFXMenu::Build()
{
    return menu_.GetSafeHmenu() != nullptr || menu_.CreatePopupMenu();
}
