// The reverb module's editor in a plain X11 window of a host that runs no UI
// layer of its own: opened, a knob dragged on the display by xdotool, and a
// screenshot left beside the tests. Skips (77) without a display or xdotool.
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

TEST(ReverbEditorInX11Parent, OpensAndADragOnTheDisplayTurnsTheRoomSizeKnob) {
  if (!HaveTools()) {
    std::printf("no display or no xdotool\n");
    std::exit(77);
  }
  X11Parent parent(0, 0, 460, 200);
  ASSERT_TRUE(parent.ok());
  // The UI layer's statics live until the process ends, as hosts keep it loaded.
  ASSERT_NE(dlopen(QA_REVERB_MODULE, RTLD_NOW | RTLD_NODELETE), nullptr);
  TestHost host;
  ASSERT_TRUE(host.Load(QA_REVERB_MODULE)) << host.loadError();
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, 430);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent.window())), 1);
  IdleUntil(host, parent, [] { return false; }, 1500);  // mapped and painted

  // The room-size knob's centre is (40, 62): from its left (90 degrees) to above it (180, the middle).
  // Under load the layer's thread can take pointer events only after the
  // first drag went by, so the drag is made again while nothing saw it.
  std::atomic<int> rc{-1};
  bool turned = false;
  for (int attempt = 0; attempt < 3 && !turned; ++attempt) {
    rc = -1;
    std::thread user([&] {
      rc = std::system("xdotool mousemove 22 62 sleep 0.3 mousedown 1 sleep 0.3 mousemove 40 44 sleep 0.3 mouseup 1");
    });
    turned = IdleUntil(
        host, parent,
        [&] {
          return rc.load() == 0 && std::abs(host.GetParameter(3) - 0.5f) < 1e-4f &&
                 !host.CallsOf(audioMasterEndEdit).empty();
        },
        15000);  // the release can come late on a loaded machine
    user.join();
    ASSERT_EQ(rc.load(), 0);
    if (!turned && !host.CallsOf(audioMasterBeginEdit).empty()) break;  // seen, yet wrong: no second chance
  }
  EXPECT_TRUE(turned) << "room size " << host.GetParameter(3);
  IdleUntil(host, parent, [] { return false; }, 500);
  const std::string shot = std::string(QA_TEST_OUTPUT_DIR) + "/reverb_editor_x11.png";
  std::system(("command -v import >/dev/null && import -window root " + shot).c_str());
  host.Dispatch(effEditClose);
  IdleUntil(host, parent, [] { return false; }, 200);
}

}  // namespace
