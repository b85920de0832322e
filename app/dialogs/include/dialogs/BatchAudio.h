// One file's audio as the batch run works on it: interleaved float samples
// (1.0 full scale) with the rate, channels and the integer depth it is to be
// written at, and what each step does to it.
#pragma once

#include "dialogs/BatchDecode.h"

#include "dialogs/BatchStep.h"

#include <cstdint>
#include <string>
#include <vector>

struct BatchAudio {
    std::uint32_t rate = 0;
    int channels = 0;
    int bits = 16; // the integer depth of a PCM output
    std::vector<float> samples;

    std::int64_t Frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
};

// Reads a PCM wave, AIFF or AU file, or decodes an MP3, Ogg Vorbis or FLAC
// file; the file is only read. False with a reason when it cannot be.
// With tags, the source's tags go there too.
bool LoadBatchAudio(const std::string& path, BatchAudio* audio, std::string* error, BatchSourceTags* tags = nullptr);

// The steps that change samples, by their parameters.
void ApplyGain(BatchAudio& audio, double decibels);
// Scales so that the largest sample reaches the level; silence stays.
void NormalizePeak(BatchAudio& audio, double decibels);
// The fade over the first (fade-in) or last (fade-out) duration, the whole
// file when it is shorter, from start to end percent along the curve.
void ApplyFade(BatchAudio& audio, bool fadeOut, int startPercent, int endPercent, int durationMs, double curve);
// Rate (by the engine's converter), channels (mixed down or copied up) and
// depth; false with a reason when the rate cannot be converted.
bool ChangeBatchFormat(BatchAudio& audio, std::uint32_t rate, int bits, int channels, const std::string& workFolder,
                       std::string* error);

// The output kinds the run writes.
enum class BatchOutputKind { wave, wave64, mp3, aiff, au, flac, ogg, dsf, dsdiff, wsd, aac, threeGp, threeGp2, wma };

struct BatchOutput {
    BatchOutputKind kind = BatchOutputKind::wave;
    int mp3KilobitsPerSecond = 0; // 0: the encoder's default
    std::uint32_t dsdRate = 2822400;
    int flacLevel = 5;
    int oggQuality = 3;
    int oggKilobitsPerSecond = 0; // above 0: this bit rate instead of the quality
    // AAC, 3GP and 3GP2: "128kbps 44100Hz STEREO", or a bit rate alone that
    // keeps the audio's rate and channels; empty takes that default text.
    std::string aacSetting;
    // Windows Media: a system profile (version 0x70000 or 0x80000 and its
    // index), or the profile text when there is one.
    std::uint32_t wmaProfileVersion = 0x80000;
    std::uint32_t wmaProfileIndex = 0;
    std::string wmaProfileText;
};

// Writes a new file; a failed write leaves no file. False with a reason.
// With tags, they go into an MP3, FLAC or Ogg Vorbis output as Save As puts them.
bool WriteBatchAudio(const std::string& path, const BatchAudio& audio, const BatchOutput& output, std::string* error,
                     const BatchSourceTags* tags = nullptr);
