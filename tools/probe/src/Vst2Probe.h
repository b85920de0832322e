// Questioning one VST 2 module: load it, describe it in records (one per
// sub-plug-in of a shell), then close and unload it.
#pragma once

#include "probe/ProbeRecord.h"

#include "vst2/aeffect.h"

#include <cstdint>
#include <string>
#include <vector>

class Vst2Probe {
public:
    Vst2Probe(std::string path, int32_t rate);
    ~Vst2Probe();
    Vst2Probe(const Vst2Probe&) = delete;
    Vst2Probe& operator=(const Vst2Probe&) = delete;

    // 0 loaded and opened, -2 no module or entry point, -3 no valid record.
    int Load();
    std::vector<probe::ProbeRecord> Describe();
    void Unload();

private:
    intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr);
    probe::ProbeRecord Common() const;
    void DescribeSubPlugin(probe::ProbeRecord& record);
    bool SkipsClose() const;

    std::string path_;
    std::string name_;
    int32_t rate_;
    void* module_ = nullptr;
    VstPluginEntry entry_ = nullptr;
    AEffect* effect_ = nullptr;
    bool opened_ = false;
    bool instrument_ = false;
    int32_t vstVersion_ = 0;
    std::string vendor_;
};
