// The entries of the media decoder's converter libraries and the records they
// share with it. Argument vectors are command-line style: "MediaDecode", "-y",
// "-i" and the source, options, and the target name last.
#pragma once

// Percent and context; returning 0 stops the conversion.
using ConverterProgressFunc = int (*)(int percent, void* context);
// A piece of output in order; returning -1 stops the converter.
using ConverterWriteFunc = int (*)(const void* data, int length, void* context);

// Filled by mp4conv_main before it returns.
struct ConverterInfo {
    int unused0;
    int channels;
    int sampleRate;
    int unused1;
    double seconds;
    int width;
    int height;
    float frameRate;
};

// libMobileConv.so and libMobileStream.so export this entry. With a write
// callback the output goes through it instead of into the target file.
using MobileConvMainFunc = int (*)(int argc, char** argv, ConverterProgressFunc progress, void* progressContext,
                                   void* reserved, ConverterWriteFunc write, void* writeContext, void* reserved2,
                                   void* reserved3);
// libMp4Conv.so exports this entry: information, then raw 16-bit PCM through
// the audio callback or 24-bit pictures through the picture callback.
using Mp4ConvMainFunc = int (*)(int argc, char** argv, void* reserved0, void* reserved1, void* reserved2,
                                void* reserved3, ConverterInfo* info, ConverterWriteFunc audioWrite,
                                void* audioContext, ConverterWriteFunc pictureWrite, void* pictureContext);

constexpr char kMobileConvFile[] = "libMobileConv.so";
constexpr char kMobileStreamFile[] = "libMobileStream.so";
constexpr char kMp4ConvFile[] = "libMp4Conv.so";
constexpr char kMobileConvEntry[] = "mobileconv_main";
constexpr char kMp4ConvEntry[] = "mp4conv_main";
