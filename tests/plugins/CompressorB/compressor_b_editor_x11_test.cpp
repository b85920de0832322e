// The module's editor inside a plain X11 window of a host that runs no UI
// layer of its own: it maps at the panel's size, a click on the display
// through xdotool switches the gate on, and a real double click leaves a knob
// at its default; the host closing it while its Save Preset dialog or program
// menu is open returns. Skips (77) without a display or xdotool; leaves
// screenshots beside the tests.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "BoundedCall.h"
#include "TestHost.h"
#include "X11EditorWaits.h"

namespace {

bool SaveDialogShown() {
  return std::system("xdotool search --onlyvisible --name 'プリセットの保存' >/dev/null 2>&1") == 0;
}

// Viewable windows straight under the root: the parent, the dialogs and the menus.
int ViewableTopLevels(Display* d) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return 0;
  int viewable = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable) ++viewable;
  }
  if (children != nullptr) XFree(children);
  return viewable;
}

class CompressorBEditorInX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
      std::printf("no display or no xdotool\n");
      std::exit(77);
    }
    d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const int screen = DefaultScreen(d);
    parent = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 860, 470, 0, BlackPixel(d, screen), 0x406080);
    XMapWindow(d, parent);
    XSync(d, False);
    // The UI layer's statics live until the process ends, as hosts keep modules loaded.
    ASSERT_NE(dlopen(QA_COMPRESSORB_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
    ASSERT_TRUE(host.Load(QA_COMPRESSORB_MODULE)) << host.loadError();
    host.Dispatch(effOpen);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    EXPECT_TRUE(IdleUntil(host, d, [&] { return FindChildOfSize(d, parent, 840, 447); }, 5000));
  }
  void TearDown() override {
    host.Unload();
    if (d == nullptr) return;
    if (parent != 0) XDestroyWindow(d, parent);
    XCloseDisplay(d);
  }
  // Under load an input can come before the layer's thread takes it: sent
  // again while what it should do has not happened.
  bool SendUntil(const std::string& xdotool, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 4; ++attempt) {
      // Bounded, as a --sync step waits for the server. Its answer tells
      // nothing: a window not yet mapped refuses the focus, and a dialog
      // that Escape closed is gone before the key comes up.
      std::system(("timeout 20 xdotool " + xdotool + " >/dev/null 2>&1").c_str());
      if (IdleUntil(host, d, done, 3000)) return true;
    }
    return false;
  }
  void Screenshot(const char* name) {
    const std::string shot = std::string(QA_TEST_OUTPUT_DIR) + "/" + name;
    std::system(("command -v import >/dev/null && import -window root " + shot).c_str());
  }
  // The host closes the editor, destroys its parent at once and deletes the
  // effect, as a host closing the plug-in does; none of it may hang.
  void CloseEverything() {
    ReturnsWithin("effEditClose", [&] { host.Dispatch(effEditClose); }, 60000);
    XDestroyWindow(d, parent);
    parent = 0;
    XSync(d, False);
    ReturnsWithin("effClose", [&] { host.Unload(); }, 60000);
  }

  Display* d = nullptr;
  Window parent = 0;
  TestHost host;
};

TEST_F(CompressorBEditorInX11, OpensAtPanelSizeAndTakesClicks) {
  host.SetParameter(14, 0.3f);  // automation while open: the threshold at -70 dB
  IdleUntil(host, d, [] { return false; }, 300);
  // The gate's switch.
  EXPECT_TRUE(SendUntil("mousemove 519 64 sleep 0.2 click 1", [&] { return host.GetParameter(3) == 1.0f; }));
  // A double click at the threshold knob's right edge: the default (0 dB) stays.
  ASSERT_EQ(std::system("xdotool mousemove 164 286 sleep 0.2 click --repeat 2 --delay 60 1"), 0);
  EXPECT_TRUE(IdleUntil(host, d, [&] { return host.GetParameter(14) == 1.0f; }, 3000));
  IdleUntil(host, d, [] { return false; }, 500);
  EXPECT_EQ(host.GetParameter(14), 1.0f);
  Screenshot("compressor_b_editor_x11.png");
  // A release below the drawn Save button opens the Japanese Save Preset
  // dialog on the screen; Escape closes it and nothing is saved. The key goes
  // to whatever has the focus (--window 0): sent to the dialog by name, its
  // release would go as a plain event to the window the press closed, and the
  // server would hold Escape down into the next test.
  EXPECT_TRUE(SendUntil("mousemove 290 50 sleep 0.2 click 1", SaveDialogShown));
  Screenshot("compressor_b_save_x11.png");
  EXPECT_TRUE(SendUntil("search --onlyvisible --name 'プリセットの保存' windowfocus --sync key --window 0 Escape",
                        [] { return !SaveDialogShown(); }));
  EXPECT_EQ(host.Dispatch(effGetProgram), 0);
  host.Dispatch(effEditClose);
  IdleUntil(host, d, [] { return false; }, 200);
}

TEST_F(CompressorBEditorInX11, ClosingWithTheSaveDialogOpenEndsItAndReturns) {
  ASSERT_TRUE(SendUntil("mousemove 290 50 sleep 0.2 click 1", SaveDialogShown));
  CloseEverything();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (SaveDialogShown() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(SaveDialogShown());
}

TEST_F(CompressorBEditorInX11, ClosingWithTheProgramMenuOpenEndsItAndReturns) {
  const int before = ViewableTopLevels(d);
  // Held down on the program button: the menu stays open without a choice.
  ASSERT_TRUE(
      SendUntil("mousemove 90 19 mouseup 1 sleep 0.2 mousedown 1", [&] { return ViewableTopLevels(d) > before; }));
  Screenshot("compressor_b_menu_x11.png");
  CloseEverything();
  std::system("xdotool mouseup 1");
  EXPECT_EQ(ViewableTopLevels(d), before - 1);  // the parent went too
}

}  // namespace
