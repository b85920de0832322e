// The eight-band equaliser module's editor in a plain X11 window of a host
// that runs no UI layer of its own; a click by xdotool on a band switch.
// Skips (77) without a display or xdotool; leaves a screenshot.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "TestHost.h"
#include "X11EditorWaits.h"

namespace {

TEST(EightBandEditorInX11, OpensInTheHostWindowAndTakesAClick) {
  if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const int screen = DefaultScreen(display);
  const Window parent = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 698, 557, 0,
                                            BlackPixel(display, screen), 0x406080);
  XMapWindow(display, parent);
  XSync(display, False);
  ASSERT_NE(dlopen(QA_EIGHT_BAND_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
  TestHost host;
  ASSERT_TRUE(host.Load(QA_EIGHT_BAND_MODULE)) << host.loadError();
  host.Dispatch(effOpen);
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, 698);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
  const auto idleUntil = [&](const std::function<bool()>& done, int ms) { return IdleUntil(host, display, done, ms); };
  idleUntil([] { return false; }, 1500);
  // Band 4's switch sits at (335, 295) in the parent at the screen's origin.
  // Under load the first click can come before the layer's thread takes
  // pointer events, so it is made again while the switch stays put.
  bool clicked = false;
  for (int attempt = 0; attempt < 4 && !clicked; ++attempt) {
    ASSERT_EQ(std::system("xdotool mousemove 335 295 sleep 0.3 click 1"), 0);
    clicked = idleUntil([&] { return host.GetParameter(6) == 1.0f; }, 4000);
  }
  EXPECT_TRUE(clicked) << host.GetParameter(6);
  host.SetParameter(28, 0.7f);
  idleUntil([] { return false; }, 500);
  const std::string shot = std::string(QA_TEST_OUTPUT_DIR) + "/eight_band_x11.png";
  std::system(("command -v import >/dev/null && import -window root " + shot).c_str());
  host.Dispatch(effEditClose);
  idleUntil([] { return false; }, 200);
  XDestroyWindow(display, parent);
  XCloseDisplay(display);
}

}  // namespace
