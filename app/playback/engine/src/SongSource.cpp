#include "SongSource.h"

#include "playback/OperationSongRenderer.h"

#include <algorithm>
#include <cstring>
#include <new>

SongSource::~SongSource()
{
    Close();
}

bool SongSource::Open(OperationSongRenderer* renderer, int rate)
{
    Close();
    if (!renderer)
        return false;
    renderer_ = renderer;
    blockCount_ = renderer->Start(rate, &blockBytes_);
    if (blockCount_ <= 0 || blockBytes_ <= 0) {
        Close();
        return false;
    }
    try {
        staging_.assign(static_cast<std::size_t>(blockBytes_), 0);
    } catch (const std::bad_alloc&) {
        Close();
        return false;
    }
    return true;
}

void SongSource::Close()
{
    if (renderer_)
        renderer_->Stop();
    renderer_ = nullptr;
    staging_.clear();
    blockBytes_ = blockCount_ = blocksRendered_ = fill_ = read_ = 0;
    lastRenderGaveData_ = true;
    ended_ = false;
}

bool SongSource::RenderNext()
{
    // The song's block count bounds the render, whatever the renderer gives.
    if (ended_ || blocksRendered_ >= blockCount_) {
        ended_ = true;
        return false;
    }
    const int got = renderer_->RenderBlock(staging_.data());
    ++blocksRendered_;
    lastRenderGaveData_ = got > 0;
    if (!lastRenderGaveData_) {
        ended_ = true;
        return false;
    }
    fill_ = std::min(got, blockBytes_);
    read_ = 0;
    return true;
}

int SongSource::Read(char* destination, int bytes)
{
    if (!renderer_)
        return 0;
    int done = 0;
    while (done < bytes) {
        if (read_ >= fill_ && !RenderNext())
            break;
        const int n = std::min(bytes - done, fill_ - read_);
        std::memcpy(destination + done, staging_.data() + read_, static_cast<std::size_t>(n));
        read_ += n;
        done += n;
    }
    return done;
}
