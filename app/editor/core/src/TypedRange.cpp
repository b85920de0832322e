#include "editor/TypedRange.h"

#include <algorithm>
#include <utility>

void NormaliseTypedRange(std::int64_t* start, std::int64_t* end, std::int64_t length)
{
    std::int64_t a = *start, b = *end;
    if (a > b)
        std::swap(a, b);
    a = std::min(a, length);
    b = std::min(b, length);
    if (a == b)
        a = b = -1;
    *start = a;
    *end = b;
}
