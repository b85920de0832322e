// Waiting on a plug-in's editor in a plain X11 parent window: the host idles
// the editor and drains the display's events while it waits, as a real host
// would, rather than sleeping a fixed time.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "TestHost.h"

// Whether a viewable window of the given size lies anywhere under w.
inline bool FindChildOfSize(Display* d, Window w, unsigned width, unsigned height) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &count) == 0) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable &&
        static_cast<unsigned>(a.width) == width && static_cast<unsigned>(a.height) == height)
      found = true;
    else
      found = FindChildOfSize(d, children[i], width, height);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Whether a menu (a viewable override-redirect window) is up on the screen.
inline bool PopupShown(Display* d) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return false;
  bool shown = false;
  for (unsigned i = 0; i < count && !shown; ++i) {
    XWindowAttributes a{};
    shown = XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable && a.override_redirect;
  }
  if (children != nullptr) XFree(children);
  return shown;
}

// Idles the editor until done() holds or ms milliseconds have gone by.
inline bool IdleUntil(TestHost& host, Display* d, const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    host.Dispatch(effEditIdle);
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
    }
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// Runs an xdotool action and idles until done(); again, up to four times, while
// done() does not hold: under load an action can come before the plug-in's UI
// thread takes pointer or key events.
inline bool ActUntil(TestHost& host, Display* d, const std::string& xdotool, const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (std::system(("xdotool " + xdotool + " >/dev/null 2>&1").c_str()) != 0)
      std::printf("xdotool failed, trying again: %s\n", xdotool.c_str());
    if (IdleUntil(host, d, done, 3000)) return true;
  }
  return false;
}
