#include "dialogs/FadeCurve.h"

#include <algorithm>
#include <cmath>

double FadeLevel(double t, double k)
{
    if (!(k > 0.0) || t <= 0.0)
        return 0.0;
    return std::pow(std::min(t, 1.0), 1.0 / k);
}

int FadePreviewGeometry::CurveY(int column, double k) const
{
    const int a = height / 9;
    const int b = a / 2;
    if (!(k > 0.0) || width <= 3)
        return height - b;
    const double t = fadeOut ? static_cast<double>(width - column - 2) / (width - 3)
                             : static_cast<double>(column - 1) / (width - 3);
    return static_cast<int>((height - b) - FadeLevel(t, k) * (height - a));
}

void FadePreviewGeometry::OpeningHandle(double k, int* x, int* y) const
{
    *x = width / 2;
    const double u = width > 3 ? static_cast<double>(width - width / 2 - 2) / (width - 3) : 0.0;
    *y = static_cast<int>((height - height / 18) - FadeLevel(u, k) * (height - height / 9));
}

bool FadePreviewGeometry::CurveThrough(int x, int y, double* k, int* handleX, int* handleY) const
{
    const int hx = x <= 1 ? 2 : std::min(x, width - 3);
    const int hy = std::clamp(y, height / 18 + 1, height - height / 18 - 1);
    const double level = static_cast<double>(height - height / 18 - hy) / (height - height / 9);
    const double t = fadeOut ? static_cast<double>(width - hx) / (width - 2) : static_cast<double>(hx) / (width - 2);
    const double exponent = std::log(t) / std::log(level);
    if (!std::isfinite(exponent) || !(exponent > 0.0))
        return false;
    *k = exponent;
    *handleX = hx;
    *handleY = hy;
    return true;
}
