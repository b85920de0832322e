#include "cdprepare/PlaylistEffectRender.h"

#include "cdmodel/CdSourceInfo.h"
#include "playback/WaveOperation.h"
#include "playback/WaveOperationController.h"

#include "VxWaveCore/FormatRecord.h"

#include <cstdio>

namespace {

struct RenderWatch final : WaveProgressContext {
    CWaveOperationController* controller = nullptr;
    const std::function<int(long long, long long)>* progress = nullptr;
    long long total = 0;

    void OnProgress(std::int64_t position, std::int64_t) override
    {
        if (*progress && !(*progress)(position, total))
            if (CQVTNewImmWaveOperation* operation = controller->GetOutputOperation())
                operation->Cancel(1);
    }
};

} // namespace

bool RenderWithPlaylistEffect(CWaveOperationController& controller, const std::string& source,
                              const std::string& target,
                              const std::function<int(long long done, long long total)>& progress,
                              std::string* error)
{
    error->clear();
    CdSourceInfo info;
    if (!GetCdSourceInfo(source, &info) || info.kind != CdSourceKind::PcmWave || !info.IsCdFormat())
        return false;
    const CQVTWAVEFORMATEX format(2, 44100, 16, 0);
    RenderWatch watch;
    watch.controller = &controller;
    watch.progress = &progress;
    watch.total = static_cast<long long>(info.lengthMs) * 441 / 10;
    const int result = controller.PlayFileEx(target.c_str(), &format, source.c_str(), 1, 1, 0, kOpenEnd, 204, 204, 0,
                                             nullptr, &watch, nullptr, 0, 0, 0);
    if (result == kOperationStarted)
        return true;
    if (result <= 0) {
        char text[200] = {};
        controller.GetOperationErrorText(result, text, sizeof text);
        *error = text;
    }
    std::remove(target.c_str());
    return false;
}
