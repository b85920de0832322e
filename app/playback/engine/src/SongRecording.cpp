#include "playback/SongRecording.h"

#include "playbackdevices/DeviceSettings.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<int> recordingNumber{1};
std::atomic<int> recordingTrackIndex{-1};

} // namespace

int AddRecordingTrack(SongTrackRecord* track)
{
    SongTrackContainers* containers = GetSongTrackContainers();
    if (!containers)
        return -1;
    SongTrackRecord record;
    char name[16];
    std::snprintf(name, sizeof name, "Rec%05d", recordingNumber.load());
    record.name = name;
    record.rate = static_cast<DWORD>(GetInputSampleRateSetting());
    record.channels = static_cast<WORD>(GetInputChannelsSetting());
    const int bits = GetInputBitsSetting();
    record.bits = static_cast<WORD>(bits == 32 ? 24 : bits);
    record.attribute = kRecordingTrackAttribute;
    record.flags = kRecordingTrackFlag;
    const int index = containers->AddTrack(containers->IsSecondSongSelected() ? 1 : 0, record);
    if (index < 0)
        return -1;
    ++recordingNumber;
    recordingTrackIndex = index;
    if (track)
        *track = record;
    return index;
}

int GetRecordingTrackIndex()
{
    return recordingTrackIndex;
}

double UnitScale()
{
    return 1.0;
}
