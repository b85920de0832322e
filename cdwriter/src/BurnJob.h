// One call of StartBurn: from the track list to a closed audio session.
#pragma once

#include "LogWindow.h"
#include "vxcdr/AudioTrackList.h"

#include <cstdint>
#include <string>

namespace vxcdr {

class CBurnEngine;
class CVxCDR_Controller;

class BurnJob {
public:
    BurnJob(CVxCDR_Controller& controller, const CVxCDR_AudioTrackList& list, VxCDR_ProgressFunc callback,
            VxCDR_CBFuncParam* record)
        : controller_(controller), list_(list), reporter_(callback, record) {}

    // 1 when the disc was written; 0 on failure or stop.
    int Run();
    bool Stopped() const { return reporter_.Stopped(); }
    // The write mode a burn would use (detected on the drive unless the
    // settings fix it), without logging; -1 when the drive takes none.
    int ChooseWriteMode();

private:
    int RunBurn();
    int DetectWriteMode();
    bool PrepareTracks();
    int WriteSession();
    // Writes count frames with one frame writer; false after a stop or a failure (logged).
    bool WriteFrames(int count, int (CBurnEngine::*writeFrame)(), int failureMessage);
    bool WriteTrackFile(const char* path, int frames);
    void FinishSession();
    void Progress();
    bool Fail(Log log, int messageId);

    CVxCDR_Controller& controller_;
    const CVxCDR_AudioTrackList& list_;
    ProgressReporter reporter_;
    int totalFrames_ = 0;
    long long framesDone_ = 0;
    long long framesTotal_ = 1;
    int lastPercent_ = -1;
};

} // namespace vxcdr
