// Mount-table fields: the kernel's octal escapes become the characters, and
// anything that is not a whole three-digit escape stays as written.
#include "win32/mount_table.h"

#include <gtest/gtest.h>

namespace {

TEST(MountTableTest, OctalEscapesBecomeTheirCharactersAndOthersStay)
{
    const struct {
        const char* field;
        std::string text;
    } cases[] = {
        {"/media/me/My\\040Disc", "/media/me/My Disc"},
        {"\\040", " "},
        {"/a\\011b\\012c", "/a\tb\nc"},
        {"/back\\134slash", "/back\\slash"},
        {"/two\\040\\040blanks", "/two  blanks"},
        {"/not\\08x", "/not\\08x"},
        {"/short\\04", "/short\\04"},
        {"/end\\", "/end\\"},
        {"/plain", "/plain"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnescapeMountField(c.field), c.text) << c.field;
}

} // namespace
