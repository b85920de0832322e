// DSF, DSDIFF and WSD files at open: decoded to PCM for good, or kept as a
// native DSD document whose PCM work file serves display and editing while
// the DSD file stays the playback source.
#pragma once

#include "VxDSD/DsdInfo.h"

#include <string>

struct OpenOptions;
struct WaveSegmentDsdInfo;
class WaveEditorModel;

bool IsDsdKind(int kind);

// The PCM rate a DSD rate divides into.
int PcmRateForDsd(int dsdRate);

// Asks whether to decode to PCM and makes the PCM work file. 1 done; 0
// failed or cancelled, with reported set when the user was told (or
// cancelled).
int ImportDsdFile(WaveEditorModel& model, const char* source, std::string* work, const OpenOptions& options,
                  bool* reported);

// After the import: the bit rate, the DSD tag of a DSF file, and for a
// native document the DSD description of the document and of its segments
// (into segmentDsd); for a decoded one the kind becomes PCM WAVE and the
// source path takes ".wav". False when the file's information cannot be read.
bool TakeDsdSource(WaveEditorModel& model, const char* source, WaveSegmentDsdInfo* segmentDsd);
