#include "builtin/gui/MeterLook.h"

void AdoptMeterLook(IOMeterGroup& group, QVTLookAndFeel& look)
{
    for (int i = 0; i < group.GetNumChannels(); ++i) {
        if (auto* meter = group.GetMeter(i)) {
            meter->setLookAndFeel(&look);
            look.setupIOMeter(meter->GetKind(), *meter);
        }
        if (auto* light = group.GetClipLight(i)) {
            light->setLookAndFeel(&look);
            look.setupClipLight(light->GetKind(), *light);
        }
    }
    group.resized();
}
