#include "InfoHeader.h"
#include "Mpg123Reader.h"

#include "VxMP3/Mp3Decoder.h"

int IsMP3File(const char* path, MP3FileInfo* info)
{
    vxmp3::Mpg123Reader reader;
    if (!reader.Open(path))
        return 0;
    if (info) {
        mpg123_frameinfo2 frame{};
        mpg123_info2(reader.Handle(), &frame);
        info->version = frame.version == MPG123_1_0 ? 1 : 2;
        info->channels = reader.Channels();
        info->samplingRate = reader.Rate();
        // The decoder takes an "Info" header for a variable rate when its
        // encoder names no rate method (ffmpeg's), yet it marks a constant one.
        const bool constant = frame.vbr == MPG123_CBR || vxmp3::FirstFrameIsInfoHeader(path);
        info->bitRate = constant ? frame.bitrate : 0;
        info->seconds = static_cast<double>(reader.FrameCount()) / reader.Rate();
    }
    return 1;
}
