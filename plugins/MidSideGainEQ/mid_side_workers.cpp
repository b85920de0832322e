#include "MidSideWorkers.h"

namespace midside {

void RunSignalPath(const SignalPath& path, int32_t n) {
  path.lo->Process(path.a, path.b, n);
  path.mid->Process(path.b, path.a, n);
  path.hi->Process(path.a, path.b, n);
}

bool MidSideWorkers::Start(const std::array<SignalPath, 2>* paths) {
  Stop();
  paths_ = paths;
  for (int g = 0; g < 2; ++g)
    if (!StartGroup(groups_[static_cast<size_t>(g)], (*paths)[static_cast<size_t>(g)])) {
      Stop();
      return false;
    }
  running_ = true;
  return true;
}

bool MidSideWorkers::StartGroup(Group& g, const SignalPath& p) {
  // The halves are read from n_ when each job runs; the events order the
  // reads after Run wrote it.
  const auto first = [this] { return n_ / 2; };
  const auto second = [this] { return n_ - n_ / 2; };
  return g.lo.Launch([this, &p] { p.lo->Process(p.a, p.b, n_); }, {&g.loStart}, {&g.midFirst}) &&
         g.mid0.Launch([&p, first] { p.mid->Process(p.b, p.a, first()); }, {&g.midFirst},
                       {&g.hiFirst, &g.midSecond}) &&
         g.mid1.Launch([&p, first, second] { p.mid->Process(p.b + first(), p.a + first(), second()); },
                       {&g.midSecond}, {&g.hiSecondAfterMid}) &&
         g.hi0.Launch([&p, first] { p.hi->Process(p.a, p.b, first()); }, {&g.hiFirst}, {&g.hiSecondAfterHi}) &&
         g.hi1.Launch([&p, first, second] { p.hi->Process(p.a + first(), p.b + first(), second()); },
                      {&g.hiSecondAfterHi, &g.hiSecondAfterMid}, {&g.done});
}

void MidSideWorkers::Stop() {
  for (Group& g : groups_) {
    g.lo.Stop();
    g.mid0.Stop();
    g.mid1.Stop();
    g.hi0.Stop();
    g.hi1.Stop();
  }
  running_ = false;
}

void MidSideWorkers::Run(int32_t n) {
  n_ = n;
  for (Group& g : groups_) g.loStart.Set();
  for (Group& g : groups_) g.done.Wait();
}

}  // namespace midside
