// The graphic equaliser's and the filter's editors as modules in a plain X11
// window of a host that runs no UI layer of its own: the panel shows at its
// size, a click by xdotool on the power switch reaches the effect, and host
// automation turns it back on. One module per run (the argument names it).
// Skips (77) without a display or xdotool; leaves a screenshot.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "TestHost.h"
#include "X11EditorWaits.h"

namespace {

struct Panel {
  const char* name;
  const char* module;
  unsigned width, height;
  int powerX, powerY;  // the power switch's centre
};

const Panel kPanels[] = {{"GraphEQ", QA_GRAPH_EQ_MODULE, 714, 328, 37, 18},
                         {"Filter", QA_FILTER_MODULE, 467, 227, 32, 18}};

class BandEqEditorInX11 : public ::testing::TestWithParam<Panel> {};

TEST_P(BandEqEditorInX11, OpensAtItsSizeAndTakesAClickOnThePowerSwitch) {
  const Panel& panel = GetParam();
  if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const int screen = DefaultScreen(display);
  const Window parent = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, panel.width, panel.height, 0,
                                            BlackPixel(display, screen), 0x406080);
  XMapWindow(display, parent);
  XSync(display, False);
  ASSERT_NE(dlopen(panel.module, RTLD_NOW | RTLD_NODELETE), nullptr);
  TestHost host;
  ASSERT_TRUE(host.Load(panel.module)) << host.loadError();
  host.Dispatch(effOpen);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
  EXPECT_TRUE(IdleUntil(host, display, [&] { return FindChildOfSize(display, parent, panel.width, panel.height); },
                        15000));
  ASSERT_EQ(host.GetParameter(0), 1.0f);
  const std::string click =
      "mousemove " + std::to_string(panel.powerX) + " " + std::to_string(panel.powerY) + " sleep 0.3 click 1";
  EXPECT_TRUE(ActUntil(host, display, click, [&] { return host.GetParameter(0) == 0.0f; })) << host.GetParameter(0);
  host.SetParameter(0, 1.0f);
  IdleUntil(host, display, [] { return false; }, 500);
  const std::string shot = std::string(QA_TEST_OUTPUT_DIR) + "/" + panel.name + "_x11.png";
  std::system(("command -v import >/dev/null && import -window root " + shot).c_str());
  host.Dispatch(effEditClose);
  IdleUntil(host, display, [] { return false; }, 200);
  XDestroyWindow(display, parent);
  XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(Panels, BandEqEditorInX11, ::testing::ValuesIn(kPanels),
                         [](const ::testing::TestParamInfo<Panel>& info) { return std::string(info.param.name); });

}  // namespace
