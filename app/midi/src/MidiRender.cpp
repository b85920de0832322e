#include "midi/MidiRender.h"

#include "midi/InstrumentHost.h"
#include "midi/SongContainer.h"
#include "midi/SongRegistry.h"
#include "midi/TempoMap.h"

#include <cstring>
#include <memory>

namespace {
// One render at a time, driven from one thread.
std::unique_ptr<InstrumentHost> gHost;
std::unique_ptr<ToQ1> gPlayer;
} // namespace

int StartMidiRender(int rate, int* bytesPerBlock, int* framesPerBlock)
{
    SongContainer* song = GetSongContainer();
    if (!song)
        return kMidiRenderNoSong;
    StopMidiRender();
    gHost = std::make_unique<InstrumentHost>(*song);
    const int loaded = gHost->LoadMidiInstrument(rate);
    if (loaded != 0) {
        gHost.reset();
        return loaded;
    }
    *framesPerBlock = MidiBlockFrames(rate);
    *bytesPerBlock = *framesPerBlock * 4;
    gPlayer = std::make_unique<ToQ1>(*song, *gHost);
    if (gPlayer->PlayStart(0) != 0) {
        gPlayer.reset();
        gHost->FreeBuffers();
        gHost.reset();
        return kMidiRenderNoMeasure;
    }
    gPlayer->clock().SetScale(100);
    const int last = song->LastPlayOrderMeasure();
    return static_cast<int>(SongPositionToMilliseconds(last + 1, song->GetMeasureStartTick(last + 1), *song));
}

int RenderMidiBlock(void* out)
{
    if (!gHost || !gPlayer)
        return 0;
    InstrumentHost& host = *gHost;
    ++host.blockCounter;
    host.blockEndMs = static_cast<int32_t>(host.blockCounter * 250000.0 / 22050.0);
    gPlayer->clock().deadline = host.blockEndMs;
    gPlayer->Run();
    host.Process();
    auto* pcm = static_cast<int16_t*>(out);
    bool silentStart = true;
    for (int i = 0; i < host.frames(); ++i) {
        pcm[2 * i] = MidiSampleToPcm(host.left()[i]);
        pcm[2 * i + 1] = MidiSampleToPcm(host.right()[i]);
        if (i < 16 && (pcm[2 * i] != 0 || pcm[2 * i + 1] != 0))
            silentStart = false;
    }
    if (host.endFlag && silentStart)
        return 0;
    return host.blockEndMs;
}

int StopMidiRender()
{
    if (!gHost && !gPlayer)
        return 1;
    gPlayer.reset();
    if (gHost)
        gHost->FreeBuffers();
    gHost.reset();
    return 0;
}
