// What an operation needs of the song renderer: the current song rendered
// block by block as 16-bit stereo at a rate. The song subsystem registers
// itself; without it a request to render the song fails to open its source.
#pragma once

#include "playback/RegisteredService.h"

class OperationSongRenderer {
public:
    virtual ~OperationSongRenderer() = default;
    // Starts rendering at rate; the bytes of each block and how many blocks
    // the song has (0 or less: nothing to render).
    virtual int Start(int rate, int* blockBytes) = 0;
    // The next block into buffer (blockBytes); 0 at the end.
    virtual int RenderBlock(void* buffer) = 0;
    virtual void Stop() = 0;
};

inline void SetOperationSongRenderer(OperationSongRenderer* renderer)
{
    RegisteredService<OperationSongRenderer>::Set(renderer);
}
inline OperationSongRenderer* GetOperationSongRenderer()
{
    return RegisteredService<OperationSongRenderer>::Get();
}
