#include "restoration_dsp/BandStage.h"

#include <cstring>

bool BandStage::Prepare(int n)
{
    latency_ = n + n / 2;
    if (!line_.Allocate(2 * (latency_ + n), 1))
        return false;
    line_.SetDelay(latency_);
    return true;
}

void BandStage::Clear()
{
    line_.Clear();
    line_.SetDelay(latency_);
}

void BandStage::Process(double* frame, int n)
{
    const double* delayed = line_.Process(frame, n, 0);
    if (delayed)
        std::memmove(frame, delayed, static_cast<size_t>(n) * sizeof(double));
}
