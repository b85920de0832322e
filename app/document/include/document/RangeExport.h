// Writing a frame range of a document into a new PCM wave file through a
// constant gain or a fade curve between two levels, as CD track preparation
// fades track ends and beginnings.
#pragma once

#include <cstdint>

class DocumentWriterHost;
class WaveDocument;

// Called after every 2000 frames with the position in units of 2000 frames
// and the total in the same units; 0 asks the export to stop.
using RangeExportProgress = int (*)(void* record, std::int64_t position, std::int64_t total);

// Frames start .. end (exclusive) of the document through the gain (percent,
// when curve is 0) or a fade in or out along x^(1/curve) between levelD and
// levelE (percent, -1 for none; the fade then runs 0 .. 100 percent), in the
// output kind of the engine's writer (0 wave). host (null for the quiet
// default) checks the work drive and tells the user when it is full.
// True when the file was written completely. A cancel leaves the partial
// file for the work-file clean-up; a write error or a source that cannot be
// read deletes it.
bool ExportRangeWithFades(const WaveDocument& document, const char* outputPath, std::uint32_t start, std::uint32_t end,
                          double gainPercent, int fileKind, double curve, int fadeOut, int levelD, int levelE,
                          RangeExportProgress progress, void* progressRecord, DocumentWriterHost* host = nullptr);
