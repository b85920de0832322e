// Plug-ins of another maker from Debian's packages, loaded through the same
// scripted host, and a way to set their parameters by the values they show.
#pragma once

#include <dlfcn.h>

#if defined(__SANITIZE_ADDRESS__)
#define QA_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QA_LEAK_CHECKER 1
#endif
#endif
#ifdef QA_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestHost.h"

constexpr const char* kPeerParametricEq = "/usr/lib/vst/lsp-plugins/para-equalizer-x16-stereo.so";
constexpr const char* kPeerGraphicEq = "/usr/lib/vst/lsp-plugins/graph-equalizer-x16-stereo.so";

inline bool PeerInstalled(const char* path) { return std::filesystem::exists(path); }

// The peer leaves allocations behind in a library it loads and unloads by
// itself, out of our reach; our modules' own leaks are checked by their tests.
// Builds without the leak checker have nothing to switch off.
struct PeerAllocationsIgnored {
#ifdef QA_LEAK_CHECKER
  PeerAllocationsIgnored() { __lsan_disable(); }
  ~PeerAllocationsIgnored() { __lsan_enable(); }
#else
  PeerAllocationsIgnored() {}
#endif
  PeerAllocationsIgnored(const PeerAllocationsIgnored&) = delete;
  PeerAllocationsIgnored& operator=(const PeerAllocationsIgnored&) = delete;
};

// Keeps a module loaded for the rest of the process: memory a plug-in holds
// in its statics stays reachable instead of being left behind by unloading.
inline void PinModule(const char* path) { dlopen(path, RTLD_NOW | RTLD_NODELETE); }

// The normalised value whose display reads `real`, found by bisection on a
// parameter whose display rises with its value.
inline float SetByDisplay(TestHost& host, int index, double real) {
  double lo = 0.0, hi = 1.0;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    host.SetParameter(index, static_cast<float>(mid));
    (std::atof(host.DispatchText(effGetParamDisplay, index).c_str()) < real ? lo : hi) = mid;
  }
  host.SetParameter(index, static_cast<float>(hi));
  return static_cast<float>(hi);
}

// The parametric peer's filter k as a cookbook (direct form) section of one
// slope; type 0.125 bell, 0.375 high shelf, 0.625 low shelf.
inline void PeerBand(TestHost& host, int k, float type, double hz, double db, double q) {
  const int base = 13 + 9 * k;
  host.SetParameter(base, type);
  host.SetParameter(base + 1, 1.0f);  // cookbook design, direct form
  host.SetParameter(base + 2, 0.0f);  // one section
  SetByDisplay(host, base + 5, hz);
  SetByDisplay(host, base + 6, db);
  host.SetParameter(base + 7, static_cast<float>(q / 100.0));
}
