// dec_3gpp and conv_3gpp: ADTS decoded here, everything else through the
// converter library with a command-line style argument vector.
#include "AacFileDecoder.h"
#include "ArgumentVector.h"
#include "ConverterArguments.h"
#include "ConverterLibrary.h"
#include "ModuleState.h"
#include "FileProbe.h"

#include "MobileConv/ConverterEntry.h"
#include "MediaDecode/MediaDecode.h"

#include <cstdio>
#include <string>

namespace {

int RunMobileConv(ArgumentVector& args, MediaProgressFunc progress, void* context, bool trace)
{
    ConverterLibrary library(kMobileConvFile, kMobileConvEntry);
    if (trace)
        std::printf("LoadLibraryEx(%s)\r\n", (ModuleFolder() + kMobileConvFile).c_str());
    auto entry = library.entry<MobileConvMainFunc>();
    if (entry == nullptr) {
        if (trace)
            std::printf("%s\r\n", library.error().c_str());
        return -1;
    }
    if (trace)
        std::printf("mobileconv_main(%d)\r\n", args.count());
    const int result = entry(args.count(), args.argv(), progress, context, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
    return result < 0 ? result : 0;
}

const char* AudioCodecName(int mode)
{
    switch (mode & 3) {
    case 0: return "aac";
    case 1: return "amr";
    case 2: return "mp3";
    default: return nullptr;
    }
}

const char* ContainerName(int mode)
{
    switch (mode & 28) {
    case 4: return "mp4";
    case 8: return "3g2";
    case 12: return "mp4";
    case 16: return "docomo";
    case 20: return "kddi";
    default: return "3gp";
    }
}

}  // namespace

ArgumentVector BuildConvArguments(const char* source, const char* target, int width, int height, int videoBitrate,
                                  int mode, int channels, int sampleRate, int audioBitrate)
{
    const bool audioOnly = (mode & 28) == 4;
    ArgumentVector args{"MediaDecode", "-y", "-i", source, "-bitexact"};
    if (audioOnly) {
        args.add("-acodec");
        args.add("aac");
    } else {
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", width, height);
        for (const char* item : {"-vcodec", "mpeg4", "-fixaspect", "-s"})
            args.add(item);
        args.add(size);
        args.add("-r");
        args.add("14.985");
        args.add("-b");
        args.add(videoBitrate / 1000);
        args.add("-acodec");
        if (const char* codec = AudioCodecName(mode))
            args.add(codec);
    }
    args.add("-ac");
    args.add(channels);
    args.add("-ar");
    args.add(sampleRate);
    args.add("-ab");
    args.add(audioBitrate / channels / 1000);
    args.add("-f");
    args.add(ContainerName(mode));
    if (!audioOnly) {
        args.add("-muxvb");
        args.add(videoBitrate / 1000);
    }
    args.add("-muxab");
    args.add(audioBitrate / 1000);
    args.add(target);
    return args;
}

ArgumentVector BuildDecodeArguments(const char* source, const char* target, int channels, int sampleRate)
{
    ArgumentVector args{"MediaDecode", "-y", "-i", source, "-bitexact"};
    if (channels != 0) {
        args.add("-ac");
        args.add(channels);
    }
    if (sampleRate != 0) {
        args.add("-ar");
        args.add(sampleRate);
    }
    args.add(target);
    return args;
}

int dec_3gpp(const char* source, const char* target, int channels, int sampleRate, MediaProgressFunc progress,
             void* context)
{
    bool opened = false;
    if (StartsWithAdts(source, &opened))
        return DecodeAacFile(source, target, nullptr, progress, context);
    if (!opened)
        return -1;
    ArgumentVector args = BuildDecodeArguments(source, target, channels, sampleRate);
    return RunMobileConv(args, progress, context, false);
}

int conv_3gpp(const char* source, const char* target, int width, int height, int videoBitrate, int mode,
              int channels, int sampleRate, int audioBitrate, MediaProgressFunc progress, void* context)
{
    std::FILE* probe = std::fopen(target, "wb");
    if (probe == nullptr)
        return -1;
    std::fclose(probe);
    if (channels < 1)
        return -1;
    ArgumentVector args =
        BuildConvArguments(source, target, width, height, videoBitrate, mode, channels, sampleRate, audioBitrate);
    return RunMobileConv(args, progress, context, true);
}
