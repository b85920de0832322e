// The keys that work the active wave editor's transport from the tool
// windows too: the tool windows pass these messages on to the editor.
#pragma once

#include "winui/afxwin.h"

#include <array>

// Right, Left, Home, Space, Shift, Alt, Ctrl, "M" and "D".
inline constexpr std::array<UINT, 9> kTransportKeys{VK_RIGHT, VK_LEFT, VK_HOME, VK_SPACE, VK_SHIFT,
                                                    VK_MENU,  VK_CONTROL, 'M',  'D'};

// TRUE for a key-down of any transport key, or a key-up of Right, Left or Home.
BOOL IsTransportShortcutKeyMessage(const MSG* msg);
