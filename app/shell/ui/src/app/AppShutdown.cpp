// Shutdown: what the start-up made for the run goes, in order; the objects
// the destructor deletes stay until then.
#include "shellui/AppObject.h"

#include "shellui/PluginHost.h"
#include "shellui/TouchInput.h"

#include "VxWaveCore/FreeSpaceGuard.h"
#include "document/ImportProgress.h"
#include "playback/OperationProgressDisplay.h"
#include "shell/WorkFileCleanup.h"
#include "shell/WorkFolder.h"
#include "win32/timeapi.h"

int CQVTMDIApp::ExitInstance()
{
    DestroyPluginHost();
    effectsMenu_.reset();
    StopHandOverReceiver();
    instanceMutex_.Release();
    if (timerPeriod_ != 0) {
        timeEndPeriod(timerPeriod_);
        timerPeriod_ = 0;
    }
    HDRestCheckMmioEnd();
    SaveTouchSettings();
    CleanStaleWorkFiles(AppWorkFolder());
    SetOperationProgressDisplay(nullptr);
    operationProgress_.reset();
    if (importDisplays_) {
        SetImportProgressDisplays(nullptr);
        importDisplays_.reset();
    }
    return CWinApp::ExitInstance();
}
