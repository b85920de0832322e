// One call of StartCDRipping, run on the caller's thread: picks a read
// command, reads the selected tracks sector by sector into files, falls back
// between read commands near track ends, replaces or skips unreadable sectors.
#pragma once

#include "LogWindow.h"
#include "RipOutputFile.h"

#include <cstdint>
#include <string>

namespace vxcdr {

class CVxCDR_Controller;

class CReadThread {
public:
    CReadThread(CVxCDR_Controller& controller, const char* prefix, VxCDR_ProgressFunc callback,
                VxCDR_CBFuncParam* record);
    virtual ~CReadThread() = default;

    virtual int Run();
    bool Completed() const { return completed_; }
    void CloseOutput() { file_.Close(); }

private:
    int RipTracks();
    int ReadTrackToFile(int start, int end, int type);
    void DetectReadCommand();
    int SkipErrorArea(int frame, int kind, int mode);
    bool ReadFrame(int kind, int frame, std::uint8_t* sector);
    void FillUnreadable(std::uint8_t* sector, int frame, int mode);
    void SetTrackFields(bool inTrack);
    std::string FrameText(int frame, int messageId) const;
    // A track cut short by a read error leaves its name free: the part read
    // is kept under a name that says it is incomplete, and the error log
    // tells which track failed and where.
    void SetAsideIncomplete(int ordinal, int trackStart, const std::string& path);

    CVxCDR_Controller& controller_;
    std::string prefix_;
    ProgressReporter reporter_;
    bool completed_ = false;
    int speedType_ = -1;
    RipOutputFile file_;
    long long errors_ = 0;
    int ordinal_ = -1;
    int audioCount_ = -1;
    int trackEnd_ = 0;
    int failedFrame_ = -1;   // the unreadable frame that ended the last track
    bool trackFailed_ = false; // a track of this run ended at an unreadable frame
};

} // namespace vxcdr
