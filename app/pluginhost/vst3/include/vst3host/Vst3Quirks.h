// The rules some makers' modules need, matched as case-sensitive parts of the
// module path or of the factory's vendor text.
#pragma once

#include <string>

enum class Vst3Quirk {
    EditorWithoutProbe,   // counts as having an editor without its view being made at load
    DrainMessagesOnClose, // waiting UI messages run before the module is released
    WaitWithoutComponent, // a handle without a component waits before its module goes
};

bool HasVst3Quirk(Vst3Quirk quirk, const std::string& modulePath, const std::string& vendor);
