// Moving range ends to zero crossings of one channel of a document.
#pragma once

#include <cstdint>

class WaveDocument;

// The crossing nearest frame in one direction, in the right list with each
// source frame's second value when selectedChannel is 2, else in the left
// list with its first value. Two neighbours cross when their signs differ or
// either is 0. Forward, the result is the frame after the crossing's first
// neighbour; backward, the frame after its earlier one (the walk starts one
// frame before a segment start when frame opens a segment). A silence
// segment ends the walk there; without a crossing the result is frame.
// 1 done; 0 when a source could not be read (result as found so far).
int FindZeroCrossing(const WaveDocument* document, int selectedChannel, int forward, std::int64_t frame,
                     std::int64_t* result);

// Moves the range's ends outward (end forward, start backward) or inward
// (start forward, end backward); a start of 0 stays. Ends that meet become a
// one-frame range when the range is a selection. False when neither end
// moved (and for an empty range, which is left alone).
bool AdjustRangeToZeroCrossings(const WaveDocument* document, int selectedChannel, bool outward, bool isSelection,
                                std::int64_t* start, std::int64_t* end);
