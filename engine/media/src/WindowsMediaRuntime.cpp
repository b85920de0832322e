#include "VxWaveCore/WindowsMediaRuntime.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <atomic>

namespace {

std::atomic<bool> loaded{false};

}  // namespace

int LoadWindowsMediaRuntime()
{
    // Every part must be there, or the runtime counts as missing.
    const bool whole = avcodec_find_decoder(AV_CODEC_ID_WMAV1) && avcodec_find_decoder(AV_CODEC_ID_WMAV2) &&
                       avcodec_find_encoder(AV_CODEC_ID_WMAV1) && avcodec_find_encoder(AV_CODEC_ID_WMAV2) &&
                       av_find_input_format("asf") && av_guess_format("asf", nullptr, nullptr);
    loaded.store(whole);
    return whole ? 1 : 0;
}

int IsWindowsMediaRuntimeLoaded()
{
    return loaded.load() ? 1 : 0;
}

int ClearWindowsMediaRuntime()
{
    loaded.store(false);
    return 1;
}

int wvIsWMAAvailable()
{
    return IsWindowsMediaRuntimeLoaded() || LoadWindowsMediaRuntime();
}
