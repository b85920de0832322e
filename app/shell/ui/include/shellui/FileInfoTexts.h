// One-line descriptions of an audio file's format and length, as the media
// browser shows them: "16bit 44100Hz STEREO about3min25sec".
#pragma once

#include "VxDSD/DsdInfo.h"
#include "VxFLAC/VxFLAC.h"
#include "VxMP3/Mp3Decoder.h"
#include "VxOggVorbis/VxOggVorbis.h"

#include <cstdint>
#include <string>

std::string FormatMp3InfoText(const MP3FileInfo& info);
std::string FormatOggInfoText(const OggVorbisInfo& info);
// The container word from the path's extension: ".3gp" 3GP, ".3g2" 3GP2, else AAC.
std::string FormatAacInfoText(const std::string& path, int channels, int rate, double seconds);
std::string FormatFlacInfoText(const FLACStreamInfo& info);
std::string FormatDsdInfoText(const DSD_INFO& info);
// Empty when the rate is 0.
std::string FormatPcmInfoText(int channels, int rate, int bits, std::int64_t frames);
