// The work-file side of the processing commands: names, the flatten of a
// selection, the block rewrite of a flattened file and the splice by channel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class WaveEditorModel;

// A fresh work name (".tmp", with withWav ".tmp.wav"); empty, after telling
// the user, when none is free.
std::string NewWorkFileName(bool withWav);

// FlattenDocumentToFile of s .. e in the own 64-bit layout; a failure is told
// ("Write failed."), a cancel is not. The flatten's result.
int FlattenSelection(const WaveEditorModel& model, const std::string& path, std::int64_t s, std::int64_t e,
                     double gain, double curve, int fadeOut, int startLevel, int endLevel);

// Rewrites the sample data of source into a new file target in the same
// format: frames come in blocks (whole frames) in file order, or from the
// last block to the first when backwards; transform may change each block
// in place (bytes, frame size, channels) and answers false to fail.
using BlockTransform = std::function<bool(unsigned char* data, std::int64_t bytes, int frameBytes, int channels)>;
bool RewriteWorkFile(const std::string& source, const std::string& target, bool backwards,
                     const BlockTransform& transform);

// ReplaceRange of s .. e by the file in the channels the selection names.
bool SpliceByChannel(WaveEditorModel& model, std::int64_t s, std::int64_t e, const std::string& path);
