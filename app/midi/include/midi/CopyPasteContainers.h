// The copy-and-paste store: a container of the song's track layout that
// holds what was copied, with no default song.
#pragma once

#include "midi/TrackContainers.h"

class CCPTrackContainers : public TrackContainers {
public:
    CCPTrackContainers() : TrackContainers(0) {}
};
