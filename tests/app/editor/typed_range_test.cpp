// A typed range: ordered, cut to the document, none when empty.
#include "editor/TypedRange.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedRange, OrdersCutsAndDropsEmptyRanges)
{
    struct Case {
        std::int64_t a, b, length, start, end;
    } cases[] = {
        {10, 20, 100, 10, 20},   {20, 10, 100, 10, 20}, // either order
        {50, 500, 100, 50, 100}, // cut to the length
        {30, 30, 100, -1, -1},   // empty
        {150, 200, 100, -1, -1}, // wholly past the end: empty once cut
    };
    for (const Case& c : cases) {
        std::int64_t a = c.a, b = c.b;
        NormaliseTypedRange(&a, &b, c.length);
        EXPECT_EQ(a, c.start) << c.a << ".." << c.b;
        EXPECT_EQ(b, c.end) << c.a << ".." << c.b;
    }
}

} // namespace
