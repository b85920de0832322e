// The scratch filter over a selection: the channel buffers and the level
// buffers in mapped work files, and the one or five transform passes over
// each channel.
#pragma once

#include "effectpanels/MappedFloats.h"
#include "effectpanels/SplineFilter.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct ScratchSettings {
    float thresholdDb = 6.0f;
    float depthDb = 25.0f;
    bool multiple = false; // five passes over each channel instead of one
};

class ScratchProgress : public SplineProgress {
public:
    // Pass `pass` of `passes` over channel 0 (left or mono) or 1 (right) begins.
    virtual bool Pass(int channel, int pass, int passes) = 0;
};

class ScratchWork {
public:
    static constexpr int kPasses = 5;
    // A path for a new work file; empty when no name is free.
    using NameMaker = std::function<std::string()>;

    explicit ScratchWork(NameMaker names) : names_(std::move(names)) {}

    void Configure(std::int64_t length) { filter_.Configure(length); }
    const CSplineFilter& Filter() const { return filter_; }
    // Bytes the work folder must have free for a selection of this length.
    static unsigned long long SpaceNeeded(std::int64_t length);

    MappedFloats::Result AllocateChannels(int count);
    MappedFloats::Result AllocateLevels();
    void ReleaseLevels();
    void ReleaseAll();
    int Channels() const { return channelCount_; }

    // Input sample n of a channel (ignored outside the buffer), and its result.
    void SetInput(int channel, std::int64_t n, float value);
    float Output(int channel, std::int64_t n) const;

    // Every channel once, or five times with the grid moved by 1, 2, 4 and 8
    // samples; each pass puts its result back where it read it, so the result
    // lines up with the source. False when progress stopped it.
    bool Run(const ScratchSettings& settings, ScratchProgress* progress);

private:
    NameMaker names_;
    CSplineFilter filter_;
    std::array<MappedFloats, 2> channels_;
    std::array<MappedFloats, 9> levels_;
    int channelCount_ = 0;
};
