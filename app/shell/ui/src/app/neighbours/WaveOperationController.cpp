#include "shellui/neighbours/WaveOperationController.h"

CWaveOperationController::CWaveOperationController()
{
    InitializeCriticalSection(&lock_);
}

CWaveOperationController::~CWaveOperationController()
{
    DeleteCriticalSection(&lock_);
}

int CWaveOperationController::StopInputOperation(BOOL)
{
    return 1;
}

int CWaveOperationController::SetMonitoring(BOOL on, int, int)
{
    monitoring_ = on;
    return 1;
}

int CWaveOperationController::StopOperationAndReport(int, CQVTNewImmWaveOperation*, const WaveOperationReport*)
{
    return 1;
}

void CWaveOperationController::EnableRateScaler(BOOL) {}

void CWaveOperationController::EnableTimeScaler(BOOL) {}

double CWaveOperationController::GetRateScale()
{
    EnterCriticalSection(&lock_);
    const double scale = rateScale_;
    LeaveCriticalSection(&lock_);
    return scale;
}

void CWaveOperationController::SetRateScale(double scale)
{
    EnterCriticalSection(&lock_);
    rateScale_ = scale;
    LeaveCriticalSection(&lock_);
}

BOOL IsAudioBusy(const CWaveOperationController*)
{
    return FALSE;
}
