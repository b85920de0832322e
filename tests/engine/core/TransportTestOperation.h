// The smallest operation the transport bases allow, for their tests.
#pragma once

#include <vector>

#include "VxWaveCore/TransportBase.h"

class TestOperation : public CQVTImmBaseFilterManager {
public:
    int IsInputOperation() override { return 0; }
    int IsOutputOperation() override { return 1; }
    int IsDeviceOperation() override { return 1; }
    int IsFileOperation() override { return 0; }
    int SetPlayRange(std::int64_t, std::int64_t, int) override { return 0; }
    int GetFileName(char*) override { return 0; }
    int GetWriteError(int*) override { return 0; }

    TRANSSTRUCT* Ring() { return GetTransStructPtr(); }

    // Meters one whole stereo block per pair: the pair's values once, with
    // their signs flipped, among quieter frames.
    void FeedBlocks(const std::vector<QVTFLOATMETER>& peaks)
    {
        const int frames = static_cast<int>(Ring()->framesPerBlock);
        std::vector<float> block(static_cast<std::size_t>(frames) * 2);
        for (const QVTFLOATMETER& peak : peaks) {
            for (int i = 0; i < frames; ++i) {
                block[2 * i] = peak.left * 0.5f;
                block[2 * i + 1] = peak.right * 0.25f;
            }
            block[2 * (frames / 2)] = -peak.left;
            block[2 * (frames / 2) + 1] = -peak.right;
            char* bytes = reinterpret_cast<char*>(block.data());
            MeterAndCopyMemory32(2, bytes, bytes, 1, frames * 8, Ring());
        }
    }

    QVTFLOATMETER Read(std::int64_t position, FMMeterState mode, int* valid = nullptr)
    {
        int ignored = -1;
        return _GetFloatMeter64(Ring(), position, valid ? valid : &ignored, mode);
    }
};
