#include "ConverterOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool ParseSize(const char* text, int& width, int& height)
{
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

}  // namespace

bool ParseConverterOptions(int argc, char** argv, ConverterOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg == nullptr)
            return false;
        if (arg[0] != '-' || arg[1] == '\0') {
            options.output = arg;
            continue;
        }
        if (!std::strcmp(arg, "-y") || !std::strcmp(arg, "-bitexact") || !std::strcmp(arg, "-fixaspect"))
            continue;
        if (!std::strcmp(arg, "-vn")) {
            options.noVideo = true;
            continue;
        }
        if (!std::strcmp(arg, "-an")) {
            options.noAudio = true;
            continue;
        }
        if (i + 1 >= argc || argv[i + 1] == nullptr)
            return false;
        const char* value = argv[++i];
        if (!std::strcmp(arg, "-i"))
            options.input = value;
        else if (!std::strcmp(arg, "-f"))
            options.format = value;
        else if (!std::strcmp(arg, "-acodec"))
            options.audioCodec = value;
        else if (!std::strcmp(arg, "-vcodec"))
            options.videoCodec = value;
        else if (!std::strcmp(arg, "-pix_fmt"))
            options.pixelFormat = value;
        else if (!std::strcmp(arg, "-ac"))
            options.channels = std::atoi(value);
        else if (!std::strcmp(arg, "-ar"))
            options.sampleRate = std::atoi(value);
        else if (!std::strcmp(arg, "-ss"))
            options.startSeconds = std::atof(value);
        else if (!std::strcmp(arg, "-s")) {
            if (!ParseSize(value, options.width, options.height))
                return false;
        } else if (!std::strcmp(arg, "-r"))
            options.frameRate = std::atof(value);
        else if (!std::strcmp(arg, "-b"))
            options.videoKbps = std::atoi(value);
        else if (!std::strcmp(arg, "-ab"))
            options.audioKbpsPerChannel = std::atoi(value);
        else if (!std::strcmp(arg, "-muxab"))
            options.muxAudioKbps = std::atoi(value);
        else if (!std::strcmp(arg, "-muxvb"))
            continue;
        else
            return false;
    }
    return !options.input.empty() && options.channels >= 0 && options.sampleRate >= 0;
}
