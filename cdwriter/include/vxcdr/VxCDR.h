// The CD writer library: burns the track list as an audio CD with CD-Text
// and rips CD tracks into files, on the caller's thread; progress and
// messages arrive through the callback. Results: 1 success, 0 failure.
#pragma once

#include "vxcdr/AudioTrackList.h"
#include "vxcdr/CallbackRecord.h"

namespace vxcdr {
class CVxCDR_Controller;
}

class VXCDR_API CVxCDR {
public:
    CVxCDR();
    explicit CVxCDR(const char* settingsPath);
    virtual ~CVxCDR();
    // The controller owns a drive handle: a copy would close it twice.
    CVxCDR(const CVxCDR&) = delete;
    CVxCDR& operator=(const CVxCDR&) = delete;

    int Initialize();
    void SetPrivateProfile_FilePath(const char* path, int reload);

    int GetCdrDriveCount();
    int GetCdrDriveName(int index, char* buffer, int size);
    void SetCdrDrive(int index);
    int GetCurrentCdrDrive();

    void SetGeneralSetting_DriveNo(int value);
    int GetGeneralSetting_DriveNo();
    void SetWriteSetting_BurnProof(int value);
    int GetWriteSetting_BurnProof();
    void SetWriteSetting_EjectTrayAfterBurn(int value);
    int GetWriteSetting_EjectTrayAfterBurn();
    void SetWriteSetting_SimulationMode(int value);
    int GetWriteSetting_SimulationMode();
    void SetWriteSetting_Speed(int value);
    int GetWriteSetting_Speed();
    void SetReadSetting_Speed(int value);
    int GetReadSetting_Speed();

    void SetProgressUpdateCBFunc(VxCDR_ProgressFunc callback, VxCDR_CBFuncParam* record);
    void SetCDTextPacket(unsigned char* packs, int size);

    int IsDiscReady();
    int StartBurn(int* cancelledOut);
    // 0 when CD-Text packs are set and the write mode the drive would be
    // burnt in cannot carry them (RAW+16); else 1. Asks the drive, writes nothing.
    int CanBurnCDText();

    int ReadAudioDiscTable(int refill);
    int SelectReadTrack(int index, int select);
    int SetReadTrackName(int index, const char* name);
    int StartCDRipping(const char* pathPrefix, int* cancelledOut);
    int GetCDText(unsigned char* buffer, int size);

    int EjectTray(int open);
    int EjectTray_Toggle();
    void SetCurrentTrayState(int open);

    const char* GetCDWriterErrorMessage();
    const char* GetLastErrorLog();
    const char* GetLastWarningLog();

    CVxCDR_AudioTrackList& TrackList() { return trackList_; }

private:
    void ReportCancelled(int* cancelledOut) const;

    CVxCDR_AudioTrackList trackList_;
    char settingsPath_[260];
    vxcdr::CVxCDR_Controller* controller_;
    VxCDR_ProgressFunc callback_;
    VxCDR_CBFuncParam* record_;
};
