#include "midi/SongRegistry.h"

#include "midi/MidiPlayerState.h"

#include <atomic>

namespace {
std::atomic<SongContainer*> gFirst{nullptr};
std::atomic<SongContainer*> gSecond{nullptr};
int gRateChoice = 0;
} // namespace

void SetSongContainers(SongContainer* first, SongContainer* second)
{
    gFirst = first;
    gSecond = second;
}

SongContainer* GetSongContainer()
{
    return gFirst;
}

SongContainer* GetSecondSongContainer()
{
    return gSecond;
}

int* SongRenderRateChoice()
{
    return &gRateChoice;
}

MidiPlayerState& TheMidiPlayerState()
{
    static MidiPlayerState state;
    return state;
}
