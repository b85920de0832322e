// Each delay module's editor opened by a host that runs no UI layer of its
// own, inside a plain X11 window on a virtual display, idled as a host's
// loop does; the editor's window must appear as the parent's child and
// follow the host's parameter changes. Skips (77) without a display.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestHost.h"

namespace {

std::vector<std::string> Modules() {
  std::vector<std::string> out;
  std::stringstream list(QA_MODULES);
  std::string path;
  while (std::getline(list, path, ':')) out.push_back(path);
  return out;
}

int ChildCount(Display* d, Window w) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n) == 0) return 0;
  if (children != nullptr) XFree(children);
  return static_cast<int>(n);
}

TEST(DelayEditorInX11Parent, EachModulesEditorOpensInsideThePlainWindow) {
  if (std::getenv("DISPLAY") == nullptr) {
    std::printf("no display\n");
    std::exit(77);
  }
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  for (const std::string& module : Modules()) {
    SCOPED_TRACE(module);
    // The UI layer's statics live as long as the process, as in real hosts.
    ASSERT_NE(dlopen(module.c_str(), RTLD_NOW | RTLD_NODELETE), nullptr);
    TestHost host;
    ASSERT_TRUE(host.Load(module)) << host.loadError();
    host.Dispatch(effOpen);
    ERect* rect = nullptr;
    ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
    const int screen = DefaultScreen(display);
    const Window parent =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(rect->right),
                            static_cast<unsigned>(rect->bottom), 0, BlackPixel(display, screen), 0x406080);
    XMapWindow(display, parent);
    XSync(display, False);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    bool shown = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!shown && std::chrono::steady_clock::now() < end) {
      host.Dispatch(effEditIdle);
      XSync(display, False);
      shown = ChildCount(display, parent) > 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(shown);
    host.SetParameter(0, 0.0f);
    for (int i = 0; i < 10; ++i) {
      host.Dispatch(effEditIdle);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(host.GetParameter(0), 0.0f);
    if (const char* shot = std::getenv("QA_SCREENSHOT_DIR")) {
      // Powered on with a block through it, so the meters show.
      host.SetParameter(0, 1.0f);
      host.Resume();
      std::vector<float> l(512), r(512);
      for (size_t i = 0; i < l.size(); ++i) l[i] = r[i] = 0.7f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
      host.Process(l, r);
      for (int i = 0; i < 10; ++i) {
        host.Dispatch(effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      const std::string name = module.substr(module.find_last_of('/') + 1);
      std::system(("import -window root " + std::string(shot) + "/" + name + ".png").c_str());
    }
    host.Dispatch(effEditClose);
    host.Unload();
    XDestroyWindow(display, parent);
    XSync(display, False);
  }
  XCloseDisplay(display);
}

}  // namespace
