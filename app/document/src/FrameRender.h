// One output sample of a document channel, as the writer and range export
// make it: the cursor's next source frame through a gain, in the document's
// depth, the segment's channel picked.
#pragma once

#include "document/SampleFileBuffer.h"

class SegmentCursor;

enum class GainRounding {
    HalfAwayFromZero, // the document writer
    TowardZero,       // range export
};

// A mono document takes one channel of a stereo source, never a mix, and 8-bit
// output comes as unsigned storage (offset 128).
int RenderSample(SegmentCursor& cursor, double gainPercent, GainRounding rounding, int documentBits,
                 int documentChannels);
// bits / 8 bytes of value, least significant first.
void WriteSample(SampleFileBuffer& out, QVTAUDIOMULTIFORMATFILEIOSTRUCT& writer, int value, int bits);
