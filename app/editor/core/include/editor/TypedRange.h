// A range typed as two frame positions, as the range dialogs take it.
#pragma once

#include <cstdint>

// Ordered and cut to the length; an empty range is none (both -1).
void NormaliseTypedRange(std::int64_t* start, std::int64_t* end, std::int64_t length);
