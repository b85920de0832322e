// A byte count as the shell shows free space and amounts: "12.34GB",
// "512.00MB" or " 64KB".
#pragma once

#include "win32/types.h"

#include <string>

// With subtractMargin the disk margin of the work folder is taken off first.
std::string FormatCapacityText(LONGLONG bytes, BOOL subtractMargin);
