#include "vecprim/Autocorrelation.h"

#include "vecprim/VectorOps.h"

namespace vecprim {

void Autocorrelate(const double* x, int n, double* r, int maxLag)
{
    for (int k = 0; k <= maxLag; ++k)
        r[k] = k < n ? Dot(x, x + k, n - k) : 0.0;
}

} // namespace vecprim
