// Equiripple linear-phase low-pass design by the Parks-McClellan (Remez
// exchange) method.
#pragma once

#include <vector>

namespace vxdsd {

// K symmetric taps with the pass band [0, fpass] (desired 1) and the stop
// band [fstop, 0.5] (desired 0), frequencies in cycles per sample. Empty when
// the exchange does not converge.
std::vector<double> RemezDesign(int taps, double fpass, double fstop, double passWeight, double stopWeight);

} // namespace vxdsd
