// The module's editor inside a plain X11 window of a host that runs no UI
// layer of its own: it maps at the panel's size, host automation reaches it,
// and a click on the display through xdotool switches the mode. Skips (77)
// without a display or xdotool; leaves a screenshot beside the tests.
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

TEST(BitReducerEditorInX11, OpensAtPanelSizeAndTakesAClick) {
  if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const int screen = DefaultScreen(d);
  const Window parent =
      XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 500, 260, 0, BlackPixel(d, screen), 0x406080);
  XMapWindow(d, parent);
  XSync(d, False);
  // The UI layer's statics live until the process ends, as hosts keep modules loaded.
  ASSERT_NE(dlopen(QA_BITREDUCER_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
  {
    TestHost host;
    ASSERT_TRUE(host.Load(QA_BITREDUCER_MODULE)) << host.loadError();
    host.Dispatch(effOpen);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    EXPECT_TRUE(IdleUntil(host, d, [&] { return FindChildOfSize(d, parent, 467, 227); }, 5000));
    host.SetParameter(3, 1.0f);  // automation while open
    IdleUntil(host, d, [] { return false; }, 300);
    // The ramp button's centre on the screen: the parent sits at the origin.
    // Under load the first click can come before the layer's thread takes
    // pointer events; the button is one-way, so clicking again is harmless.
    bool switched = false;
    for (int attempt = 0; attempt < 4 && !switched; ++attempt) {
      ASSERT_EQ(std::system("xdotool mousemove 296 105 sleep 0.2 click 1"), 0);
      switched = IdleUntil(host, d, [&] { return host.GetParameter(5) == 1.0f; }, 3000);
    }
    EXPECT_TRUE(switched);
    const std::string shot = std::string(QA_TEST_OUTPUT_DIR) + "/bit_reducer_editor_x11.png";
    std::system(("command -v import >/dev/null && import -window root " + shot).c_str());
    host.Dispatch(effEditClose);
    IdleUntil(host, d, [] { return false; }, 200);
  }
  XDestroyWindow(d, parent);
  XCloseDisplay(d);
}

}  // namespace
