#include "vecprim/VectorOps.h"

#include <cstring>
#include <limits>

namespace vecprim {

double Dot(const double* a, const double* b, int n)
{
    // Four partial sums let the loop vectorise without reordering one sum.
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += a[i] * b[i];
        s1 += a[i + 1] * b[i + 1];
        s2 += a[i + 2] * b[i + 2];
        s3 += a[i + 3] * b[i + 3];
    }
    for (; i < n; ++i)
        s0 += a[i] * b[i];
    return (s0 + s1) + (s2 + s3);
}

void Add(const double* a, const double* b, double* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = a[i] + b[i];
}

void Scale(const double* a, double s, double* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = a[i] * s;
}

void Mul(const double* a, const double* b, double* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = a[i] * b[i];
}

void MulComplex(const double* a, const double* b, double* out, int count)
{
    for (int k = 0; k < count; ++k) {
        const double re = a[2 * k] * b[2 * k] - a[2 * k + 1] * b[2 * k + 1];
        const double im = a[2 * k] * b[2 * k + 1] + a[2 * k + 1] * b[2 * k];
        out[2 * k] = re;
        out[2 * k + 1] = im;
    }
}

double Max(const double* a, int n)
{
    double m = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i)
        m = a[i] > m ? a[i] : m;
    return m;
}

void Set(double value, double* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = value;
}

void Copy(const double* a, double* out, int n)
{
    if (n > 0 && a != out)
        std::memmove(out, a, static_cast<size_t>(n) * sizeof(double));
}

} // namespace vecprim
