// Mouse and key input from JUCE turned into window messages, offered to
// PreTranslateMessage first as the message loop offers them.
#pragma once

#include "WindowRecord.h"

namespace winui::detail {

enum class KeyOutcome { Consumed, PassToWidget };
// WM_KEYDOWN (and WM_CHAR for a character) to the window; PassToWidget when
// the window's class was reached and its JUCE widget should act on the key.
KeyOutcome DeliverKeyDown(HWND target, const juce::KeyPress& key);
// WM_KEYUP for the keys that are no longer down.
void DeliverKeyUps(HWND target);

// False when the window or a parent of it is disabled: the system gives such
// a window no mouse or key input (a modal loop disables its owner so).
bool AcceptsInput(HWND target);

enum class MouseAction { Move, Down, Up };
void DeliverMouse(HWND target, const juce::MouseEvent& e, MouseAction action);
void DeliverWheel(HWND target, const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel);
// A button or move message at the client point, with its flags, as input
// delivers it: to the capture when one is set, else refused where a disabled
// window is in the way.
void DeliverMouseMessage(HWND target, UINT message, WPARAM flags, POINT client);

// A top-level window left the desktop. When a press began in it and its
// release has not come, that release may go to a window that is not ours
// (a plug-in's editor that opened under the pointer) and never be heard:
// the press would then hold on, and the next click anywhere would only drag
// it. Soon after, such a press is released where the pointer is, as the
// system's controls end a press their window gave up.
void ReleasePressOfGoneWindowSoon();

// TRUE when PreTranslateMessage took the message; otherwise it is dispatched.
bool TranslateAndDispatch(MSG& msg);

// The virtual-key code of a JUCE key, 0 when it has none.
int VirtualKeyOf(const juce::KeyPress& key);

} // namespace winui::detail
