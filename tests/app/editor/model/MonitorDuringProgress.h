// Notes at every progress step of a conversion whether the controller's
// input slot holds an operation (input monitoring runs).
#pragma once

#include "document/ImportProgress.h"
#include "playback/WaveOperationController.h"

#include <vector>

class MonitorDuringProgress : public ImportProgressDisplays {
public:
    explicit MonitorDuringProgress(const CWaveOperationController& controller) : controller_(controller) {}
    std::unique_ptr<ImportWaitDialog> CreateWaitDialog(UINT, UINT, HWND) override { return nullptr; }
    void BeginStatusProgressEx(int, int, UINT) override { Note(); }
    void StepStatusProgress(int) override { Note(); }
    void EndStatusProgress() override {}
    void PumpPendingMessages() override {}
    std::vector<bool> monitoring;

private:
    void Note() { monitoring.push_back(controller_.GetInputOperation() != nullptr); }
    const CWaveOperationController& controller_;
};
