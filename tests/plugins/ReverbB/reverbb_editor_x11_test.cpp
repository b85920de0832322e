// The two-engine reverb's editor inside a plain X11 window of a host that
// runs no UI layer of its own: it maps at the panel's size, a real click
// switches a band, a real drag turns a knob, the program menu copies a
// program over the current one, and the Save area opens the Save Preset
// dialog. Waits for windows and menus to show rather than sleeping, and
// clicks again when a click went unseen under load. Skips (77) without a
// display or xdotool; leaves screenshots beside the tests.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "TempDir.h"
#include "TestHost.h"
#include "X11EditorWaits.h"

namespace {

// The tallest viewable window straight under the root other than the
// host's: a popup menu while one is open (height 0 when none).
XWindowAttributes OpenMenu(Display* d, Window host) {
  XWindowAttributes menu{};
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return menu;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a{};
    if (children[i] != host && XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable &&
        a.height > menu.height)
      menu = a;
  }
  if (children != nullptr) XFree(children);
  return menu;
}

void Screenshot(const std::string& name) {
  const std::string path = std::string(QA_TEST_OUTPUT_DIR) + "/" + name;
  std::system(("command -v import >/dev/null && import -window root " + path).c_str());
}

TEST(ReverbBEditorInX11, OpensAtPanelSizeAndTakesClicksDragsAndMenus) {
  if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const int screen = DefaultScreen(d);
  const Window parent =
      XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 560, 630, 0, BlackPixel(d, screen), 0x406080);
  XMapWindow(d, parent);
  XSync(d, False);
  // A bank saved by the menu's copy goes to a folder of this run's own.
  TempDir config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  // The UI layer's statics live until the process ends, as hosts keep modules loaded.
  ASSERT_NE(dlopen(QA_REVERBB_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
  const char* lang = std::getenv("LANG");
  const std::string suffix = lang != nullptr && std::string(lang).rfind("ja", 0) == 0 ? "_ja" : "";
  {
    TestHost host;
    ASSERT_TRUE(host.Load(QA_REVERBB_MODULE)) << host.loadError();
    host.Dispatch(effOpen);
    host.Resume();
    // Program 3 unlike program 0, for the menu below.
    host.Dispatch(effSetProgram, 0, 3);
    host.SetParameter(7, 0.7f);
    host.Dispatch(effSetProgram, 0, 0);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    ASSERT_TRUE(IdleUntil(host, d, [&] { return FindChildOfSize(d, parent, 534, 600); }, 10000));

    // EQ2's band switch at (182, 352).
    const float band = host.GetParameter(11);
    EXPECT_TRUE(
        ActUntil(host, d, "mousemove 188 358 sleep 0.2 click 1", [&] { return host.GetParameter(11) != band; }));

    // Balance dragged from mid-travel to just right of straight down: fully clockwise.
    host.SetParameter(7, 0.5f);
    EXPECT_TRUE(ActUntil(host, d,
                         "mousemove 405 193 sleep 0.2 mousedown 1 sleep 0.1 mousemove 409 230 sleep 0.1 "
                         "mousemove 408 260 sleep 0.2 mouseup 1",
                         [&] { return host.GetParameter(7) == 1.0f; }));

    // The program button opens the menu at its right edge; its fourth row
    // of 32 (their height follows the language's font) is program 3,
    // copied over the current program.
    const auto menuShown = [&] { return OpenMenu(d, parent).height > 300; };
    ASSERT_TRUE(ActUntil(host, d, "mousemove 76 20 sleep 0.2 click 1", menuShown));
    Screenshot("reverbb_menu_x11" + suffix + ".png");
    const XWindowAttributes menu = OpenMenu(d, parent);
    EXPECT_NEAR(menu.x, 94, 2);
    const std::string row = std::to_string(menu.x + 40) + " " + std::to_string(menu.y + menu.height * 7 / 64);
    EXPECT_TRUE(ActUntil(host, d, "mousemove " + row + " sleep 0.2 click 1",
                         [&] { return !menuShown() && std::fabs(host.GetParameter(7) - 0.7f) < 1e-6f; }));
    EXPECT_EQ(host.Dispatch(effGetProgram), 0);
    IdleUntil(host, d, [] { return false; }, 200);
    Screenshot("reverbb_editor_x11" + suffix + ".png");

    // The Save area opens the Save Preset dialog; Escape closes it and nothing is saved.
    const auto dialogShown = [] {
      return std::system("xdotool search --name 'プリセットの保存' >/dev/null 2>&1") == 0;
    };
    ASSERT_TRUE(ActUntil(host, d, "mousemove 280 20 sleep 0.2 click 1", dialogShown));
    Screenshot("reverbb_save_x11" + suffix + ".png");
    EXPECT_TRUE(ActUntil(host, d, "search --name 'プリセットの保存' windowfocus --sync key --window 0 Escape",
                         [&] { return !dialogShown(); }));
    EXPECT_EQ(host.Dispatch(effGetProgram), 0);
    host.Dispatch(effEditClose);
    IdleUntil(host, d, [] { return false; }, 200);
  }
  XDestroyWindow(d, parent);
  XCloseDisplay(d);
}

}  // namespace
