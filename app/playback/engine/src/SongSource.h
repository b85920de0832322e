// The source of an operation that renders the song: blocks of the song
// renderer handed out in whatever sizes the pipeline asks for.
#pragma once

#include <vector>

class OperationSongRenderer;

class SongSource {
public:
    SongSource() = default;
    ~SongSource();
    SongSource(const SongSource&) = delete;
    SongSource& operator=(const SongSource&) = delete;

    // False without a renderer, with a song of no blocks or no memory.
    bool Open(OperationSongRenderer* renderer, int rate);
    void Close();
    // Up to bytes into destination; the bytes delivered, fewer at the end.
    int Read(char* destination, int bytes);
    // The last render gave data (the read did not run out).
    bool LastRenderGaveData() const { return lastRenderGaveData_; }

private:
    bool RenderNext();

    OperationSongRenderer* renderer_ = nullptr;
    std::vector<char> staging_;
    int blockBytes_ = 0;
    int blockCount_ = 0;
    int blocksRendered_ = 0;
    int fill_ = 0;
    int read_ = 0;
    bool lastRenderGaveData_ = true;
    bool ended_ = false;
};
