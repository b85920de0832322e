// Fades and the overlapping joint of two consecutive CD tracks, on 44.1 kHz
// 16-bit stereo wave files.
#pragma once

#include <functional>
#include <string>

struct CdFadeCurve {
    double rate = 1.0;        // curve exponent
    unsigned timeMs = 0;      // length of the fade, 0 for none
    unsigned startLevel = 0;  // percent
    unsigned targetLevel = 0; // percent
};

// Percent of a fade at frame i of n: 100 x x^(1/curve), x rising for a fade
// in and falling for a fade out, then placed between the two levels.
double FadeFactor(const CdFadeCurve& fade, bool fadeIn, long long i, long long n);

// Called with (done, total); 0 stops the work.
using CdWorkProgress = std::function<int(long long done, long long total)>;

struct CdJointResult {
    bool ok = false;
    std::string firstPart;  // the first track up to the overlap, empty when not made
    std::string secondPart; // the second track with the overlap mixed into its start
};

// The first track is faded out and cut where the overlap starts (rounded to
// a sector); its faded tail is mixed into the faded-in start of the second,
// which is then shortened by trimMs (the next joint's overlap). New files
// come from makePath. Without an overlap only the trim is applied.
CdJointResult CrossfadeCdTrackPair(const std::string& first, const CdFadeCurve& fadeOut, int overlapMs,
                                   const std::string& second, const CdFadeCurve& fadeIn, int trimMs,
                                   const std::function<std::string()>& makePath, const CdWorkProgress& progress);

inline long long MsToCdFrames(long long ms)
{
    return ms * 441 / 10;
}
