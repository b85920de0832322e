// Input monitoring follows the active document's format: it stops while that
// format changes or a conversion holds the UI thread, and starts again when
// the pause ends (nested pauses start it once, at the outermost).
#pragma once

#include "playback/WaveOperationController.h"

class MonitoringPause {
public:
    explicit MonitoringPause(CWaveOperationController* controller) : controller_(controller)
    {
        if (controller_)
            controller_->SuspendMonitoring();
    }
    ~MonitoringPause()
    {
        if (controller_)
            controller_->ResumeMonitoring();
    }
    MonitoringPause(const MonitoringPause&) = delete;
    MonitoringPause& operator=(const MonitoringPause&) = delete;

private:
    CWaveOperationController* controller_;
};
