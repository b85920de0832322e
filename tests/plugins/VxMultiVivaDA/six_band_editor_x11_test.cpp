// The six-band equaliser module's editor in a plain X11 window of a host
// that runs no UI layer of its own; xdotool drags a band's handle upwards
// while the host plays a tone. Skips (77) without a display or xdotool;
// leaves a screenshot.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "TestHost.h"

namespace {

TEST(VxMultiVivaDAEditorInX11, OpensInTheHostWindowAndTakesAHandleDrag) {
  if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const int screen = DefaultScreen(display);
  const Window parent = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 575, 450, 0,
                                            BlackPixel(display, screen), 0x406080);
  XMapWindow(display, parent);
  XSync(display, False);
  ASSERT_NE(dlopen(QA_SIX_BAND_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
  TestHost host;
  ASSERT_TRUE(host.Load(QA_SIX_BAND_MODULE)) << host.loadError();
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  host.Dispatch(effSetBlockSize, 0, 512);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
  std::vector<float> l(512), r(512);
  int64_t played = 0;
  auto idleUntil = [&](auto done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      for (size_t i = 0; i < l.size(); ++i)
        l[i] = r[i] = static_cast<float>(0.3 * std::sin(2 * M_PI * 440.0 / 44100.0 * static_cast<double>(played++)));
      host.Process(l, r);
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
  // Band 4 (1600 Hz, 0 dB, off) has its handle at x(1600), y 116, in the
  // parent at the screen's origin.
  const int x = static_cast<int>(35 + (std::log10(1600.05) - 1) * 504 / (std::log10(22050.0) - 1));
  const std::string drag = "xdotool mousemove " + std::to_string(x) + " 116 sleep 0.3 mousedown 1 sleep 0.2 mousemove " +
                           std::to_string(x + 20) + " 100 sleep 0.2 mousemove " + std::to_string(x + 30) +
                           " 80 sleep 0.2 mouseup 1";
  std::atomic<int> rc{-1};
  std::thread user([&] { rc = std::system(drag.c_str()); });
  const bool dragged = idleUntil(
      [&] { return rc.load() == 0 && host.GetParameter(3 + 3) == 1.0f && host.GetParameter(21 + 3) > 0.7f; }, 15000);
  user.join();
  EXPECT_TRUE(dragged) << host.GetParameter(3 + 3) << " " << host.GetParameter(21 + 3);
  host.SetParameter(3 + 1, 1.0f);   // band 2 on
  host.SetParameter(21 + 1, 0.2f);  // -8 dB
  idleUntil([] { return false; }, 1500);
  const std::string shot = std::string(QA_TEST_OUTPUT_DIR) + "/six_band_x11.png";
  std::system(("command -v import >/dev/null && import -window root " + shot).c_str());
  host.Dispatch(effEditClose);
  idleUntil([] { return false; }, 200);
  XDestroyWindow(display, parent);
  XCloseDisplay(display);
}

}  // namespace
