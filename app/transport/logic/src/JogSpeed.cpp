#include "transport/JogSpeed.h"

#include <cmath>
#include <cstdlib>

namespace {

struct SnapRow {
    float centre, below, above;
};

constexpr SnapRow kJogSpeedSnapTable[] = {
    {0.2f, 0.1f, 0.1f},   {0.3f, 0.05f, 0.05f}, {0.4f, 0.05f, 0.05f}, {0.5f, 0.04f, 0.04f},
    {0.6f, 0.04f, 0.04f}, {0.7f, 0.03f, 0.03f}, {0.8f, 0.03f, 0.03f}, {0.9f, 0.02f, 0.02f},
    {1.0f, 0.02f, 0.15f}, {2.0f, 0.1f, 0.1f},   {3.0f, 0.05f, 0.05f}, {4.0f, 0.05f, 0.05f},
    {5.0f, 0.04f, 0.04f}, {6.0f, 0.04f, 0.04f}, {7.0f, 0.03f, 0.03f}, {8.0f, 0.03f, 0.03f},
};

} // namespace

float JogSpeedAtPosition(int position)
{
    if (position == 0)
        return 0.0f;
    const auto magnitude = static_cast<float>(std::pow(1.01, std::abs(position) - 210));
    return position > 0 ? magnitude : -magnitude;
}

float SnapJogSpeed(float speed)
{
    const float magnitude = std::fabs(speed);
    for (const SnapRow& row : kJogSpeedSnapTable)
        if (row.centre * (1.0f - row.below) < magnitude && magnitude < row.centre * (1.0f + row.above))
            return speed < 0 ? -row.centre : row.centre;
    return speed;
}
