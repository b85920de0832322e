#pragma once

#include <string>

namespace importwork {

// The system's text of an error code, as its message table words it; empty
// for a code without a text.
std::string SystemErrorText(int code);

}  // namespace importwork
