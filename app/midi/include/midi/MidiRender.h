// Rendering the first song container to 16-bit stereo blocks through the
// synthesizer instrument: start at a rate, one block per call, stop. One
// render at a time; the calls come from one thread.
#pragma once

#include <cstdint>

enum MidiRenderError {
    kMidiRenderNoMeasure = -1,
    kMidiRenderNoSong = -2,
    kMidiRenderNoInstrument = -3,
};

// The song length in milliseconds, or a MidiRenderError; a render must not already run.
int StartMidiRender(int rate, int* bytesPerBlock, int* framesPerBlock);
// Fills out with one block; the block's end time in milliseconds while the
// song goes on, 0 once it has ended and its sound has died away.
int RenderMidiBlock(void* out);
// 1 when no render runs; else ends it and 0.
int StopMidiRender();

// Frames of one block at a rate: every block stands for 250/22050 s of song time.
inline int MidiBlockFrames(int rate)
{
    return rate * 250 / 22050;
}

// One float sample as a 16-bit value: scaled by 32767, clamped, truncated towards zero.
inline int16_t MidiSampleToPcm(float value)
{
    const double scaled = static_cast<double>(value) * 32767.0;
    if (scaled >= 32767.0)
        return 32767;
    if (scaled <= -32768.0)
        return -32768;
    return static_cast<int16_t>(scaled);
}
