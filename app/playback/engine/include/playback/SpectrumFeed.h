// Where the block pipeline hands an operation's blocks to its spectrum
// monitor: early, the float block as read (after the levels, before any
// effect), or late, the processed block as it goes on to its target.
#pragma once

enum SpectrumFeedPosition : int { kSpectrumFeedEarly = 0, kSpectrumFeedLate = 1 };

// Any value other than kSpectrumFeedEarly feeds late.
void SetSpectrumFeedPosition(int position);
int GetSpectrumFeedPosition();
