#include "playback/SpectrumFeed.h"

#include <atomic>

namespace {

std::atomic<int> feedPosition{kSpectrumFeedEarly};

} // namespace

void SetSpectrumFeedPosition(int position)
{
    feedPosition = position;
}

int GetSpectrumFeedPosition()
{
    return feedPosition;
}
