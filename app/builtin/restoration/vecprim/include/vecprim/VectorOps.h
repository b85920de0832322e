// Element-wise arithmetic on double vectors. Outputs may be the same array
// as an input (in place) but must not overlap it otherwise.
#pragma once

namespace vecprim {

double Dot(const double* a, const double* b, int n);
// out[i] = a[i] + b[i].
void Add(const double* a, const double* b, double* out, int n);
// out[i] = a[i] * s.
void Scale(const double* a, double s, double* out, int n);
// out[i] = a[i] * b[i].
void Mul(const double* a, const double* b, double* out, int n);
// Interleaved complex values (re, im): out[k] = a[k] * b[k] for k < count.
void MulComplex(const double* a, const double* b, double* out, int count);
// The largest element; -infinity for n <= 0.
double Max(const double* a, int n);
void Set(double value, double* out, int n);
void Copy(const double* a, double* out, int n);

} // namespace vecprim
