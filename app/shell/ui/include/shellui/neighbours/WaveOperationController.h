// The application's audio controller. Stands in until the playback and
// recording engine exists: it runs no operation, so it is never busy.
#pragma once

#include "win32/sync.h"
#include "win32/types.h"

class CWaveOperationController {
public:
    CWaveOperationController();
    ~CWaveOperationController();
    CWaveOperationController(const CWaveOperationController&) = delete;
    CWaveOperationController& operator=(const CWaveOperationController&) = delete;

    // Stops monitoring or recording (none runs); restarts monitoring when asked. 1.
    int StopInputOperation(BOOL restart);
    // Starts or stops input monitoring; there is no input device yet. 1.
    int SetMonitoring(BOOL on, int reserved1, int reserved2);

    // Create (on) or delete the rate-scaler and time-scaler units; there is
    // no engine to hold them yet, so nothing is made.
    void EnableRateScaler(BOOL on);
    void EnableTimeScaler(BOOL on);

    // The playback rate factor, under the controller's lock.
    double GetRateScale();
    void SetRateScale(double scale);

private:
    CRITICAL_SECTION lock_;
    double rateScale_ = 1.0;
};

// TRUE while an operation plays, records (beyond monitoring) or renders.
BOOL IsAudioBusy(const CWaveOperationController* controller);
