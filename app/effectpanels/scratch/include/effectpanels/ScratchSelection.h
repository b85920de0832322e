// The scratch filter over the selection of a document: the checks that
// come first, the selection read into the mapped work buffers, the passes,
// and the result written as a PCM wave work file of the document's format.
#pragma once

#include "effectpanels/ScratchPasses.h"

#include <cstdint>
#include <string>

class CWaveOperationController;
class WaveDocument;

class ScratchSelection {
public:
    enum class Result {
        Ok,
        Cancelled,
        TooShort,      // under ten seconds: string 21187
        NoRoom,        // the work drive is short: 21325
        NoTempFile,    // 21369
        NoMemory,      // a mapping failed: 21370
        CannotWrite,   // 21314
    };
    static constexpr int kMinimumSeconds = 10;
    static constexpr int kBlockFrames = 4000;

    ScratchSelection(CWaveOperationController& controller, WaveDocument& document, std::int64_t start,
                     std::int64_t end);

    std::int64_t Length() const { return end_ - start_; }
    // Reads the first `frames` frames of the selection (all when -1), filters them.
    Result Compute(const ScratchSettings& settings, ScratchProgress* progress, std::int64_t frames = -1);
    // The computed frames as a new wave file at path.
    Result WriteResult(const std::string& path);
    void Release() { work_.ReleaseAll(); }
    // The string id of a result's message, 0 for none.
    static int MessageOf(Result result);

private:
    static void TakeBlock(void* user, const float* samples, int frames);

    CWaveOperationController& controller_;
    WaveDocument& document_;
    std::int64_t start_, end_;
    std::int64_t frames_ = 0;
    std::int64_t stored_ = 0;
    ScratchWork work_;
};
