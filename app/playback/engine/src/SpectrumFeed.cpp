#include "playback/SpectrumFeed.h"

#include <atomic>

namespace {

// The analyser watches what is heard until it asks for the source.
std::atomic<int> feedPosition{kSpectrumFeedLate};

} // namespace

void SetSpectrumFeedPosition(int position)
{
    feedPosition = position;
}

int GetSpectrumFeedPosition()
{
    return feedPosition;
}
