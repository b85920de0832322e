// libMp4Conv.so: what a movie file holds, then from a start position either
// its audio as raw 16-bit PCM or its pictures as 24-bit pixels (blue, green,
// red) through the callbacks; nothing is written under the target name.
#include "ConverterOptions.h"
#include "MediaReader.h"
#include "MovieStreams.h"

#include "MobileConv/ConverterEntry.h"

extern "C" __attribute__((visibility("default"))) int mp4conv_main(int argc, char** argv, void*, void*, void*,
                                                                   void*, ConverterInfo* info,
                                                                   ConverterWriteFunc audioWrite, void* audioContext,
                                                                   ConverterWriteFunc pictureWrite,
                                                                   void* pictureContext)
{
    ConverterOptions options;
    if (!ParseConverterOptions(argc, argv, options))
        return -1;
    MediaReader reader;
    if (!reader.open(options.input.c_str()))
        return -2;
    if (info != nullptr) {
        DescribeMovie(reader, *info);
        // Pictures come at the size asked for.
        if (options.width > 0 && options.height > 0 && !options.noVideo) {
            info->width = options.width;
            info->height = options.height;
        }
    }
    if (options.videoCodec == "rawvideo" && pictureWrite != nullptr)
        return StreamPictures(reader, options, pictureWrite, pictureContext);
    if (options.noVideo && audioWrite != nullptr)
        return StreamAudio(reader, options, audioWrite, audioContext);
    return 0;
}
