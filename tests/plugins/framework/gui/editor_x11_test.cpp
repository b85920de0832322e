// A host that knows nothing of the plug-in's UI layer: a plain X11 window as
// the editor's parent, the editor calls from this thread, and a real mouse
// drag on the display by xdotool. The plug-in runs its own UI thread. Skips
// (77) without a display or xdotool; leaves a screenshot beside the tests.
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

#include "BoundedCall.h"
#include "TestHost.h"
#include "X11EditorWaits.h"

namespace {

bool HaveTools() {
  return std::getenv("DISPLAY") != nullptr && std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

class X11Parent {
 public:
  X11Parent(int x, int y, unsigned w, unsigned h) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    const int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y, w, h, 0, BlackPixel(display_, screen),
                                  0x406080);
    XStoreName(display_, window_, "plain X11 host");
    XMapWindow(display_, window_);
    XSync(display_, False);
  }
  ~X11Parent() {
    if (display_ == nullptr) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  void Drain() {
    while (XPending(display_) > 0) {
      XEvent e;
      XNextEvent(display_, &e);
    }
  }
  bool ok() const { return display_ != nullptr; }
  Window window() const { return window_; }

 private:
  Display* display_;
  Window window_ = 0;
};

// Idles the editor as a host's UI loop does until done or the time is up.
template <class Done>
bool IdleUntil(TestHost& host, X11Parent& parent, Done done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    host.Dispatch(effEditIdle);
    parent.Drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

TEST(EditorInX11Parent, AMouseDragOnTheDisplayTurnsTheGainKnob) {
  if (!HaveTools()) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  X11Parent parent(0, 0, 260, 180);
  ASSERT_TRUE(parent.ok());
  // The UI layer's statics hold memory until the process ends; unloading it
  // with the module would leave them unreachable. Hosts keep it loaded too.
  ASSERT_NE(dlopen(QA_EDITOR_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
  TestHost host;
  ASSERT_TRUE(host.Load(QA_EDITOR_MODULE)) << host.loadError();
  host.Dispatch(effOpen);
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, 200);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent.window())), 1);
  EXPECT_NEAR(host.GetParameter(1), 0.5f, 1e-6);
  IdleUntil(host, parent, [] { return false; }, 1500);  // mapped and painted

  // The parent sits at the screen's origin: the knob's centre is (80, 50).
  std::atomic<int> rc{-1};
  std::thread user([&] {
    rc = std::system("xdotool mousemove 62 50 sleep 0.3 mousedown 1 sleep 0.3 mousemove 80 32 sleep 0.3 "
                     "mousemove 98 50 sleep 0.3 mouseup 1");
  });
  const bool turned = IdleUntil(
      host, parent,
      [&] {
        // The release may reach the editor after xdotool has returned.
        return rc.load() == 0 && std::abs(host.GetParameter(1) - 0.8f) < 1e-4f &&
               !host.CallsOf(audioMasterEndEdit).empty();
      },
      15000);
  user.join();
  EXPECT_EQ(rc.load(), 0);
  EXPECT_TRUE(turned) << "gain " << host.GetParameter(1);
  EXPECT_FALSE(host.CallsOf(audioMasterBeginEdit).empty());
  EXPECT_FALSE(host.CallsOf(audioMasterEndEdit).empty());
  IdleUntil(host, parent, [] { return false; }, 500);
  const std::string shot = std::string(QA_TEST_OUTPUT_DIR) + "/editor_x11_drag.png";
  std::system(("command -v import >/dev/null && import -window root " + shot).c_str());

  // The host moving the gain shows on the knob without any mouse.
  host.SetParameter(1, 0.0f);
  IdleUntil(host, parent, [] { return false; }, 300);
  host.Dispatch(effEditClose);
  IdleUntil(host, parent, [] { return false; }, 200);
}

TEST(EditorInX11Parent, ClosingWithTheProgramMenuOpenEndsItAndReturns) {
  if (!HaveTools()) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  X11Parent parent(0, 0, 260, 180);
  ASSERT_TRUE(parent.ok());
  ASSERT_NE(dlopen(QA_EDITOR_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
  TestHost host;
  ASSERT_TRUE(host.Load(QA_EDITOR_MODULE)) << host.loadError();
  host.Dispatch(effOpen);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent.window())), 1);
  IdleUntil(host, parent, [] { return false; }, 1500);  // mapped and painted
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  // Held down on the program button: the menu stays open without a choice.
  // Under load the press can come before the layer's thread takes it.
  // The parent sits at the screen's origin: the program button's centre is (45, 106).
  const char* press = "timeout 20 xdotool mousemove 45 106 mouseup 1 sleep 0.2 mousedown 1";
  bool shown = false;
  for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
    ASSERT_EQ(std::system(press), 0);
    shown = IdleUntil(host, parent, [&] { return PopupShown(d); }, 3000);
  }
  ASSERT_TRUE(shown);
  ReturnsWithin("effEditClose", [&] { host.Dispatch(effEditClose); }, 60000);
  ReturnsWithin("effClose", [&] { host.Unload(); }, 60000);
  std::system("xdotool mouseup 1");
  EXPECT_FALSE(PopupShown(d));
  XCloseDisplay(d);
}

}  // namespace
