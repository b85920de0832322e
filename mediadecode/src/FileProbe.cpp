#include "FileProbe.h"

#include "AacDecoderHandle.h"
#include "AdtsReader.h"
#include "Mp4InfoReader.h"
#include "BigEndian.h"

#include <cstdio>
#include <memory>

namespace {

void ProbeAdts(std::FILE* file, FileProbe& probe)
{
    probe.adts = true;
    probe.codec = 0;
    auto buffer = std::make_unique<AdtsReadBuffer>();
    StartAdtsBuffer(*buffer, file);
    {
        NeAACDecHandle decoder = NeAACDecOpen();
        unsigned long rate = 0;
        unsigned char channels = 0;
        if (NeAACDecInit(decoder, buffer->buffer, static_cast<unsigned long>(buffer->bytesInBuffer), &rate,
                         &channels) >= 0) {
            probe.sampleRate = static_cast<int>(rate);
            probe.channels = channels;
        }
        NeAACDecClose(decoder);
    }
    ScanAdtsFrames(*buffer, &probe.kbps, &probe.seconds);
}

}  // namespace

bool StartsWithAdts(const char* path, bool* opened)
{
    std::FILE* file = std::fopen(path, "rb");
    *opened = file != nullptr;
    if (file == nullptr)
        return false;
    unsigned char head[8] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return got >= 2 && PassesAdtsSync(head);
}

bool ProbeFile(const char* path, FileProbe& probe)
{
    probe = FileProbe{};
    bool opened = false;
    if (StartsWithAdts(path, &opened)) {
        std::FILE* file = std::fopen(path, "rb");
        if (file == nullptr)
            return false;
        ProbeAdts(file, probe);
        std::fclose(file);
        return true;
    }
    if (!opened)
        return false;
    Mp4InfoReader info;
    if (!ReadMp4Info(path, info))
        return false;
    probe.codec = info.sampleFormat == FourCC("mp4a") ? 0 : -1;
    probe.channels = static_cast<int>(info.channels);
    probe.sampleRate = static_cast<int>(info.sampleRate);
    probe.seconds = info.soundTimescale == 0 ? 0.0 : static_cast<double>(info.soundDuration) / info.soundTimescale;
    probe.bitrate = ProbeBitrate(info);
    return true;
}
