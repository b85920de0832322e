// Non-normalised autocorrelation: r[k] = sum over i of x[i] x[i + k] for
// k = 0 .. maxLag (lags at or beyond n give 0).
#pragma once

namespace vecprim {

void Autocorrelate(const double* x, int n, double* r, int maxLag);

} // namespace vecprim
