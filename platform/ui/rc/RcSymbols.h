// The names the resource compiler knows without any #include: styles,
// virtual keys, dialog ids and languages, with the layer's own values.
#pragma once

#include <string>

namespace rc {

bool BuiltinSymbol(const std::string& name, long long& value);

} // namespace rc
