// A meter group draws its meters itself, so they are not its children and
// would take the default look: this gives them the effect's look instead.
#pragma once

#include "builtin/gui/QVTLookAndFeel.h"

void AdoptMeterLook(IOMeterGroup& group, QVTLookAndFeel& look);
