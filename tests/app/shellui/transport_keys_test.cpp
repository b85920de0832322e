// The keys the tool windows pass on to the active wave editor.
#include "shellui/TransportKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(TransportKeys, EveryKeyGoesDownButOnlyTheCursorKeysComeUp)
{
    for (UINT key : kTransportKeys) {
        const MSG down{nullptr, WM_KEYDOWN, key, 0, 0, {}};
        const MSG up{nullptr, WM_KEYUP, key, 0, 0, {}};
        EXPECT_TRUE(IsTransportShortcutKeyMessage(&down)) << key;
        const bool cursorKey = key == VK_RIGHT || key == VK_LEFT || key == VK_HOME;
        EXPECT_EQ(IsTransportShortcutKeyMessage(&up) != FALSE, cursorKey) << key;
    }
    for (UINT other : {static_cast<UINT>(VK_END), static_cast<UINT>('A'), static_cast<UINT>(VK_UP)}) {
        const MSG down{nullptr, WM_KEYDOWN, other, 0, 0, {}};
        EXPECT_FALSE(IsTransportShortcutKeyMessage(&down)) << other;
    }
    const MSG character{nullptr, WM_CHAR, 'M', 0, 0, {}};
    const MSG sysDown{nullptr, WM_SYSKEYDOWN, VK_MENU, 0, 0, {}};
    EXPECT_FALSE(IsTransportShortcutKeyMessage(&character));
    EXPECT_FALSE(IsTransportShortcutKeyMessage(&sysDown));
}

} // namespace
