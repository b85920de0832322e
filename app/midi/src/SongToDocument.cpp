#include "midi/SongToDocument.h"

#include "document/EditClipboard.h"
#include "document/WaveDocument.h"
#include "document/WorkFileNames.h"
#include "playback/OperationRequest.h"
#include "playback/WaveOperationController.h"

#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/WaveFile.h"

#include <cstdio>

DWORD SongRenderRate(int choice)
{
    switch (choice) {
    case 1:
        return 22050;
    case 2:
        return 44100;
    default:
        return 11025;
    }
}

int RenderSongToClipboard(CWaveOperationController& controller, DWORD rate, EditClipboard* clip)
{
    char name[MAX_PATH] = {};
    MakeWorkTempFileName(name, static_cast<DWORD>(-1));
    if (!name[0])
        return kOperationFileFailed;
    const std::string work = std::string(name) + ".wav";
    const CQVTWAVEFORMATEX format(2, rate, 16, 0);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.renderSong = 1;
    request.songRate = static_cast<std::int32_t>(rate);
    request.targetFile = work.c_str();
    request.format = &format;
    request.deviceIndex = kNoDevice;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.waitUntilDone = 1;
    request.checkSpaceFirst = 1;
    const int result = controller.StartOutputOperation(&request);
    DWORD fileRate = 0;
    WORD channels = 0, bits = 0, tag = 0;
    std::int64_t frames = 0, position = 0;
    DWORD code = 0;
    const int status = result == kOperationStarted
                           ? GetWaveAttr_D(work.c_str(), &fileRate, &channels, &bits, &frames, &position, &tag, &code)
                           : 0;
    if (status != 2 && status != 3) {
        std::remove(work.c_str());
        return result == kOperationStarted ? kOperationFileFailed : result;
    }
    WaveDocument rendered(work.c_str(), 0, fileRate, bits, channels);
    if (!rendered.AppendFileRange(work.c_str(), frames, fileRate, 0, frames, bits, channels == 2 ? 2 : 0, true,
                                  nullptr) ||
        !clip->Copy(rendered, nullptr, false, 0, frames, channels == 2 ? DOC_CHANNEL_BOTH : DOC_CHANNEL_LEFT)) {
        std::remove(work.c_str());
        return kOperationFileFailed;
    }
    return kOperationStarted;
}
