#include "effectpanels/ChainEffects.h"

#include "pluginhost/PluginHost.h"

const char* const kRestorationEffectNames[kRestorationEffectCount] = {"None", "DE-BUZZER", "DE-CLICKER", "DE-NOISER"};

int SelectRestorationEffect(int position, int index)
{
    if (index < 0 || index >= kRestorationEffectCount || position < 0 || position > 3)
        return 1;
    return PluginHostFacade::LoadChainEffect(position, kRestorationEffectNames[index]);
}
