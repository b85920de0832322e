#include "CueText.h"

#include "Msf.h"
#include "WaveData.h"
#include "vxcdr/AudioTrackList.h"

#include <cstdio>

namespace vxcdr {

int PreGapFrames(unsigned short milliseconds) { return static_cast<int>(milliseconds * 75 / 1000.0 + 0.9); }

bool HasPreGap(const CVxCDR_AudioTrackList& list, int index) {
    for (int i = index - 1; i >= 0; --i)
        if (list.Record(i).GetData() != 0)
            return list.Record(i).GetData() == 1;
    return false;
}

namespace {
void AppendIndex(std::string& text, int number, int position) {
    char line[64];
    std::snprintf(line, sizeof line, "    INDEX %02d %02d:%02d:%02d\n", number, position / kFramesPerMinute,
                  position / kFramesPerSecond % 60, position % kFramesPerSecond);
    text += line;
}

bool MeasureTrack(const char* path, std::uint64_t& frames) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    WaveDataChunk chunk;
    const bool found = FindWaveData(file, chunk);
    std::fclose(file);
    if (!found || !chunk.cdAudio)
        return false;
    frames = FramesOf(chunk.size);
    return true;
}
} // namespace

bool BuildCueText(const CVxCDR_AudioTrackList& list, std::string& text, int& totalFrames) {
    text.clear();
    totalFrames = 0;
    long long position = 0;
    int trackNumber = 0;
    const int count = list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        const CVxCDR_AudioTrack& track = list.Record(i);
        if (track.GetData() == 0)
            continue;
        char line[32];
        std::snprintf(line, sizeof line, "  TRACK %02d AUDIO\n", ++trackNumber);
        text += line;
        if (HasPreGap(list, i)) {
            AppendIndex(text, 0, static_cast<int>(position));
            position += PreGapFrames(track.GetPreGap());
        }
        AppendIndex(text, 1, static_cast<int>(position));
        std::uint64_t frames = 0;
        if (!MeasureTrack(track.AudioFilePath(), frames))
            return false;
        position += static_cast<long long>(frames);
        if (position > 100 * kFramesPerMinute)
            return false; // beyond what any disc or the MSF fields can hold
    }
    totalFrames = static_cast<int>(position);
    return true;
}

} // namespace vxcdr
