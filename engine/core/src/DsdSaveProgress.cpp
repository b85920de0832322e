#include "DsdSaveProgress.h"

#include <atomic>

namespace dsdsave {
namespace {
std::atomic<ProgressFunc> g_progress{nullptr};
}

void SetProgress(ProgressFunc function) { g_progress.store(function); }

ProgressFunc Progress() { return g_progress.load(); }

}  // namespace dsdsave
