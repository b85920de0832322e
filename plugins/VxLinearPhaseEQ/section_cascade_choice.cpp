// The choice between the two paths of the section chain, made once per
// process from what the processor has; built for any processor.
#include <atomic>

#include "SectionCascade.h"

namespace eightband {
namespace {

std::atomic<bool> avx2Allowed{true};

bool ProcessorHasAvx2AndFma() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}

}  // namespace

void AllowAvx2Cascade(bool allowed) { avx2Allowed.store(allowed); }

bool detail::UseAvx2Cascade() { return avx2Allowed.load(std::memory_order_relaxed) && ProcessorHasAvx2AndFma(); }

}  // namespace eightband
