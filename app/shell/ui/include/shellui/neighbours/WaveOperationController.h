// The application's audio controller. Stands in until the playback and
// recording engine exists: it runs no operation, so it is never busy; it
// keeps only whether monitoring was asked for.
#pragma once

#include "win32/sync.h"
#include "win32/types.h"

class CQVTNewImmWaveOperation;

// What an ended render or process operation reports to the one who stops it.
struct WaveOperationReport {
    int result = 0;
};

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
    BOOL IsMonitoringRequested() const { return monitoring_; }

    // The running operations: none.
    CQVTNewImmWaveOperation* GetOutputOperation() const { return nullptr; }
    CQVTNewImmWaveOperation* GetRecordingOperation() const { return nullptr; }
    BOOL IsMidiPlaying() const { return FALSE; }
    // The operation's sample position, or the sequencer's tick.
    LONGLONG GetPosition(const CQVTNewImmWaveOperation*) const { return 0; }
    LONGLONG GetSequencerTick() const { return 0; }
    // Stops the slot's operation and reports; there is none to stop. 1.
    int StopOperationAndReport(int slot, CQVTNewImmWaveOperation* operation, const WaveOperationReport* report);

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
    BOOL monitoring_ = FALSE;
};

// TRUE while an operation plays, records (beyond monitoring) or renders.
BOOL IsAudioBusy(const CWaveOperationController* controller);
