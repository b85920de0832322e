#include "shellui/CapacityText.h"

#include "shell/DiskMargin.h"

#include <cmath>
#include <cstdio>

std::string FormatCapacityText(LONGLONG bytes, BOOL subtractMargin)
{
    double b = static_cast<double>(bytes);
    if (subtractMargin)
        b = std::max(0.0, b - DiskMarginBytes());
    const double k = b / 1024;
    char text[64];
    if (k > 1024) {
        const double m = k / 1024;
        if (m > 1024)
            std::snprintf(text, sizeof text, "%.2fGB", std::floor(m / 1024 * 100) / 100);
        else
            std::snprintf(text, sizeof text, "%3.2fMB", std::floor(m * 100) / 100);
    } else {
        std::snprintf(text, sizeof text, "%3.0fKB", k);
    }
    return text;
}
