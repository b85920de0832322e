// The command-line style options the media decoder passes to its converters.
#pragma once

#include <string>

struct ConverterOptions {
    std::string input;
    std::string output;
    std::string format;      // -f
    std::string audioCodec;  // -acodec
    std::string videoCodec;  // -vcodec
    std::string pixelFormat; // -pix_fmt
    int channels = 0;        // -ac, 0 keeps the source's
    int sampleRate = 0;      // -ar, 0 keeps the source's
    double startSeconds = 0; // -ss
    bool noVideo = false;    // -vn
    bool noAudio = false;    // -an
    int width = 0;           // -s
    int height = 0;
    double frameRate = 0;    // -r
    int videoKbps = 0;       // -b
    int audioKbpsPerChannel = 0;  // -ab
    int muxAudioKbps = 0;    // -muxab
};

// False when an option is unknown, lacks its value or no input is given.
bool ParseConverterOptions(int argc, char** argv, ConverterOptions& options);
