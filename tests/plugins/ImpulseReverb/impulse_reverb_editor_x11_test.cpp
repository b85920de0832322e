// The convolution reverb's editor inside a plain X11 window of a host that
// runs no UI layer of its own: it maps at the panel's size, a real click
// switches a band, a real drag turns a knob, and the Save button opens the
// Save Preset dialog. Skips (77) without a display or xdotool; leaves
// screenshots beside the tests.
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

#include "TestHost.h"
#include "X11EditorWaits.h"

namespace {

TEST(ImpulseReverbEditorInX11, OpensAtPanelSizeAndTakesClicksAndDrags) {
  if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const int screen = DefaultScreen(d);
  const Window parent =
      XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 560, 600, 0, BlackPixel(d, screen), 0x406080);
  XMapWindow(d, parent);
  XSync(d, False);
  // The UI layer's statics live until the process ends, as hosts keep modules loaded.
  ASSERT_NE(dlopen(QA_IMPULSE_REVERB_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
  {
    TestHost host;
    ASSERT_TRUE(host.Load(QA_IMPULSE_REVERB_MODULE)) << host.loadError();
    host.Dispatch(effOpen);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    EXPECT_TRUE(IdleUntil(host, d, [&] { return FindChildOfSize(d, parent, 534, 570); }, 5000));
    IdleUntil(host, d, [] { return false; }, 300);
    // EQ2's band switch; under load the first click can come before the
    // layer's thread takes pointer events, so try again while it stays put.
    const float band = host.GetParameter(10);
    bool switched = false;
    for (int attempt = 0; attempt < 4 && !switched; ++attempt) {
      ASSERT_EQ(std::system("xdotool mousemove 194 323 sleep 0.2 click 1"), 0);
      switched = IdleUntil(host, d, [&] { return host.GetParameter(10) != band; }, 3000);
    }
    EXPECT_TRUE(switched);
    // Balance dragged from mid-travel to just right of straight down: fully clockwise.
    host.SetParameter(7, 0.5f);
    IdleUntil(host, d, [] { return false; }, 300);
    ASSERT_EQ(std::system("xdotool mousemove 416 194 sleep 0.2 mousedown 1 sleep 0.1 mousemove 420 230 sleep 0.1 "
                          "mousemove 419 260 sleep 0.2 mouseup 1"),
              0);
    EXPECT_TRUE(IdleUntil(host, d, [&] { return host.GetParameter(7) == 1.0f; }, 3000));
    // The impulse name opens the impulse menu below it; a click on its
    // seventh entry, 18 pixels a row, chooses that impulse.
    // Under load the menu can open late, so the entry is clicked once it is
    // up, and the whole choice is tried again if the click went unseen.
    const auto chosen = [&] { return std::fabs(host.GetParameter(3) - 6.0f / 23.0f) < 1e-6f; };
    for (int attempt = 0; attempt < 3 && !chosen(); ++attempt) {
      ASSERT_EQ(std::system("xdotool mousemove 140 201 sleep 0.2 click 1"), 0);
      IdleUntil(host, d, [&] { return PopupShown(d); }, 3000);
      IdleUntil(host, d, [] { return false; }, 500);
      if (attempt == 0) {
        const std::string menuShot = std::string(QA_TEST_OUTPUT_DIR) + "/impulse_reverb_menu_x11.png";
        std::system(("command -v import >/dev/null && import -window root " + menuShot).c_str());
      }
      ASSERT_EQ(std::system("xdotool mousemove 140 332 sleep 0.2 click 1"), 0);
      IdleUntil(host, d, chosen, 3000);
      if (!chosen() && PopupShown(d)) std::system("xdotool key Escape");
      IdleUntil(host, d, [&] { return !PopupShown(d); }, 2000);
    }
    EXPECT_TRUE(chosen());
    const char* lang = std::getenv("LANG");
    const std::string suffix = lang != nullptr && std::string(lang).rfind("ja", 0) == 0 ? "_ja" : "";
    const std::string shot = std::string(QA_TEST_OUTPUT_DIR) + "/impulse_reverb_editor_x11" + suffix + ".png";
    std::system(("command -v import >/dev/null && import -window root " + shot).c_str());
    // The Save button opens the Save Preset dialog; Escape closes it and nothing is saved.
    const auto dialogShown = [] {
      return std::system("xdotool search --onlyvisible --name 'プリセットの保存' >/dev/null 2>&1") == 0;
    };
    // Under load a click or key can come before the layer's thread takes
    // it: sent again while it has not done its work.
    const auto sendUntil = [&](const std::string& xdotool, const std::function<bool()>& done) {
      for (int attempt = 0; attempt < 4; ++attempt) {
        // Bounded, as a --sync step waits for the server. Its answer tells
        // nothing: a window not yet mapped refuses the focus, and a dialog
        // that Escape closed is gone before the key comes up.
        std::system(("timeout 20 xdotool " + xdotool + " >/dev/null 2>&1").c_str());
        if (IdleUntil(host, d, done, 3000)) return true;
      }
      return false;
    };
    EXPECT_TRUE(sendUntil("mousemove 280 21 sleep 0.2 click 1", dialogShown));
    const std::string dialogShot = std::string(QA_TEST_OUTPUT_DIR) + "/impulse_reverb_save_x11" + suffix + ".png";
    std::system(("command -v import >/dev/null && import -window root " + dialogShot).c_str());
    EXPECT_TRUE(sendUntil("search --onlyvisible --name 'プリセットの保存' windowfocus --sync key --window 0 Escape",
                          [&] { return !dialogShown(); }));
    EXPECT_EQ(host.Dispatch(effGetProgram), 0);
    host.Dispatch(effEditClose);
    IdleUntil(host, d, [] { return false; }, 200);
  }
  XDestroyWindow(d, parent);
  XCloseDisplay(d);
}

}  // namespace
