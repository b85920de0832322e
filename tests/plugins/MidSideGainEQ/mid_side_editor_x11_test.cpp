// The mid/side equaliser module's editor in a plain X11 window of a host
// that runs no UI layer of its own; a click by xdotool on an EQ switch.
// Skips (77) without a display or xdotool; leaves a screenshot.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "TestHost.h"
#include "X11EditorWaits.h"

namespace {

TEST(MidSideEditorInX11, OpensInTheHostWindowAndTakesAClick) {
  if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const int screen = DefaultScreen(display);
  const Window parent = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 839, 482, 0,
                                            BlackPixel(display, screen), 0x406080);
  XMapWindow(display, parent);
  XSync(display, False);
  ASSERT_NE(dlopen(QA_MID_SIDE_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
  TestHost host;
  ASSERT_TRUE(host.Load(QA_MID_SIDE_MODULE)) << host.loadError();
  host.Dispatch(effOpen);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
  auto idleUntil = [&](auto done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      host.Dispatch(effEditIdle);
      while (XPending(display) > 0) {
        XEvent e;
        XNextEvent(display, &e);
      }
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
  };
  idleUntil([] { return false; }, 1500);
  // The Center EQ switch sits at (161, 66) in the parent at the screen's origin.
  EXPECT_TRUE(ActUntil(host, display, "mousemove 161 66 sleep 0.3 click 1",
                       [&] { return host.GetParameter(3) == 1.0f; }))
      << host.GetParameter(3);
  host.SetParameter(6, 1.0f);
  idleUntil([] { return false; }, 500);
  const std::string shot = std::string(QA_TEST_OUTPUT_DIR) + "/mid_side_x11.png";
  std::system(("command -v import >/dev/null && import -window root " + shot).c_str());
  host.Dispatch(effEditClose);
  idleUntil([] { return false; }, 200);
  XDestroyWindow(display, parent);
  XCloseDisplay(display);
}

}  // namespace
