// What the cross-fade dialog plays: the joint of two neighbouring playlist
// tracks with the fades being set, rendered into a work file.
#pragma once

#include "cdmodel/CdTrackList.h"
#include "cdprepare/CdTrackJoint.h"
#include "cdprepare/CdTrackPreparation.h"

#include <string>

// Lead-in and lead-out around the joint, so that the fades are heard from
// the music before them to the music after.
inline constexpr int kCrossfadePreviewMarginMs = 2000;

// Tracks n - 1 and n are prepared (decoded to 44.1 kHz 16-bit stereo),
// then the end of n - 1, from the margin before its fade-out, and the start
// of n, to the margin after the fade-in and the overlap, go with the fades
// into a new work file named in path. 0 (and no file) when n <= 0, when the
// list ends before n, without an overlap, when the preparation fails or is
// cancelled.
int RenderTrackCrossfadePreview(CdTrackList& list, const std::string& workFolder, int n, const CdFadeCurve& fadeOut,
                                int overlapMs, const CdFadeCurve& fadeIn, std::string* path,
                                const CdPreparationProgress& progress);
