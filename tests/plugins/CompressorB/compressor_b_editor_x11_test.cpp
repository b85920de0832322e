// The module's editor inside a plain X11 window of a host that runs no UI
// layer of its own: it maps at the panel's size, a click on the display
// through xdotool switches the gate on, and a real double click leaves a knob
// at its default. Skips (77) without a display or xdotool; leaves a
// screenshot beside the tests.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "TestHost.h"
#include "X11EditorWaits.h"

namespace {

TEST(CompressorBEditorInX11, OpensAtPanelSizeAndTakesClicks) {
  if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const int screen = DefaultScreen(d);
  const Window parent =
      XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 860, 470, 0, BlackPixel(d, screen), 0x406080);
  XMapWindow(d, parent);
  XSync(d, False);
  // The UI layer's statics live until the process ends, as hosts keep modules loaded.
  ASSERT_NE(dlopen(QA_COMPRESSORB_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
  {
    TestHost host;
    ASSERT_TRUE(host.Load(QA_COMPRESSORB_MODULE)) << host.loadError();
    host.Dispatch(effOpen);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    EXPECT_TRUE(IdleUntil(host, d, [&] { return FindChildOfSize(d, parent, 840, 447); }, 5000));
    host.SetParameter(14, 0.3f);  // automation while open: the threshold at -70 dB
    IdleUntil(host, d, [] { return false; }, 300);
    // The gate's switch; under load the first click can come before the
    // layer's thread takes pointer events, so try again while it stays off.
    bool switched = false;
    for (int attempt = 0; attempt < 4 && !switched; ++attempt) {
      ASSERT_EQ(std::system("xdotool mousemove 519 64 sleep 0.2 click 1"), 0);
      switched = IdleUntil(host, d, [&] { return host.GetParameter(3) == 1.0f; }, 3000);
    }
    EXPECT_TRUE(switched);
    // A double click at the threshold knob's right edge: the default (0 dB) stays.
    ASSERT_EQ(std::system("xdotool mousemove 164 286 sleep 0.2 click --repeat 2 --delay 60 1"), 0);
    EXPECT_TRUE(IdleUntil(host, d, [&] { return host.GetParameter(14) == 1.0f; }, 3000));
    IdleUntil(host, d, [] { return false; }, 500);
    EXPECT_EQ(host.GetParameter(14), 1.0f);
    const std::string shot = std::string(QA_TEST_OUTPUT_DIR) + "/compressor_b_editor_x11.png";
    std::system(("command -v import >/dev/null && import -window root " + shot).c_str());
    // A release below the drawn Save button opens the Japanese Save Preset
    // dialog on the screen; Escape closes it and nothing is saved.
    const auto dialogShown = [] {
      return std::system("xdotool search --name 'プリセットの保存' >/dev/null 2>&1") == 0;
    };
    // Under load a click can come before the layer takes pointer events: try again while no dialog shows.
    bool shown = false;
    for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
      ASSERT_EQ(std::system("xdotool mousemove 290 50 sleep 0.2 click 1"), 0);
      shown = IdleUntil(host, d, dialogShown, 3000);
    }
    EXPECT_TRUE(shown);
    const std::string dialogShot = std::string(QA_TEST_OUTPUT_DIR) + "/compressor_b_save_x11.png";
    std::system(("command -v import >/dev/null && import -window root " + dialogShot).c_str());
    std::system("xdotool search --name 'プリセットの保存' windowfocus --sync key Escape >/dev/null 2>&1");
    EXPECT_TRUE(IdleUntil(host, d, [&] { return !dialogShown(); }, 3000));
    EXPECT_EQ(host.Dispatch(effGetProgram), 0);
    host.Dispatch(effEditClose);
    IdleUntil(host, d, [] { return false; }, 200);
  }
  XDestroyWindow(d, parent);
  XCloseDisplay(d);
}

}  // namespace
