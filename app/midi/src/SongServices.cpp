#include "midi/SongServices.h"

#include "midi/AudioItems.h"
#include "midi/MidiRender.h"
#include "midi/SongContainer.h"
#include "midi/SongRegistry.h"
#include "playback/OperationSongRenderer.h"
#include "playback/SongRecording.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace {
std::atomic<bool> gSecondSelected{false};

class SongRenderer final : public OperationSongRenderer {
public:
    int Start(int rate, int* blockBytes) override
    {
        int frames = 0;
        const int length = StartMidiRender(rate, blockBytes, &frames);
        if (length <= 0)
            return length;
        bytes_ = *blockBytes;
        // The controller stops when a block's end time reaches the song length.
        return static_cast<int>(std::ceil(length * 22050.0 / 250000.0));
    }
    int RenderBlock(void* buffer) override { return RenderMidiBlock(buffer) > 0 ? bytes_ : 0; }
    void Stop() override { StopMidiRender(); }

private:
    int bytes_ = 0;
};

class RecordingTracks final : public SongTrackContainers {
public:
    bool IsSecondSongSelected() const override { return gSecondSelected; }
    int AddTrack(int container, const SongTrackRecord& track) override
    {
        SongContainer* song = container == 1 ? GetSecondSongContainer() : GetSongContainer();
        return song ? AddSongAudioTrack(*song, track) : -1;
    }
};

SongRenderer gRenderer;
RecordingTracks gTracks;

void PutU32(std::vector<uint8_t>& b, int at, uint32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}
} // namespace

int AddSongAudioTrack(SongContainer& song, const SongTrackRecord& track)
{
    for (int index = SongTracks::kFirstAudio; index <= SongTracks::kLastAudio; ++index) {
        if (!song.IsTrackEmpty(index))
            continue;
        std::vector<uint8_t> item(AudioItem::kPath + 1, 0);
        PutU32(item, AudioItem::kRate, track.rate);
        std::memcpy(item.data() + AudioItem::kChannels, &track.channels, 2);
        std::memcpy(item.data() + AudioItem::kBits, &track.bits, 2);
        PutU32(item, AudioItem::kAttribute, track.attribute);
        std::strncpy(reinterpret_cast<char*>(item.data() + AudioItem::kName), track.name.c_str(), 31);
        auto cursor = song.OpenTrackCursor(index);
        cursor->SeekTick(0);
        SongEventRecord event = MakeSongEventF1(0, 0, 0);
        event.bytes[7] = track.flags;
        if (cursor->InsertEventWithData(event, item.data(), static_cast<int>(item.size()), false) < 0)
            return -1;
        song.SetPartName(index - SongTracks::kFirstMidi, track.name);
        return index;
    }
    return -1;
}

void RegisterSongServices()
{
    SetOperationSongRenderer(&gRenderer);
    SetSongTrackContainers(&gTracks);
}

void UnregisterSongServices()
{
    SetOperationSongRenderer(nullptr);
    SetSongTrackContainers(nullptr);
}

void SetSecondSongSelected(bool selected)
{
    gSecondSelected = selected;
}
