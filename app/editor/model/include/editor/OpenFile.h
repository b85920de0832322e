// Turning a path into an editable document: the kind is detected, in-place
// kinds (AU, AIFF, PCM WAVE, RF64, the own 64-bit layout) are read where
// they are, every other kind is converted into a PCM work file first; then
// the document's lists, markers, view state, loop information, tags and the
// mixer-settings side file are taken over and the base undo record "Open"
// is pushed. A DSD file is decoded to PCM or, when the user declines,
// kept as the native DSD source of a document over its PCM work file.
#pragma once

#include <functional>
#include <string>

class CWaveOperationController;
class WaveEditorModel;

struct OpenOptions {
    // The raw-PCM import's format; 0 asks.
    int rawRate = 0;
    int rawBits = 0;
    int rawChannels = 0;
    // Skips the mixer-settings file (a secondary open).
    bool secondary = false;
    // 0 normal; otherwise the converters run without owner windows.
    int openMode = 0;
    // The decode-format dialog of a DSD file decoded to PCM: rate and bits
    // come in proposed (the PCM rate the DSD rate divides into, 24 bits)
    // and go out chosen; false cancels the open. Unset: the proposal.
    std::function<bool(int* rate, int* bits)> chooseDecodeFormat;
    // Its input monitoring, which follows the active document's format,
    // pauses while a DSD file is decoded and while its DSD source is taken.
    CWaveOperationController* monitor = nullptr;
};

// The file the document will read (the source itself for in-place kinds)
// into workPath; 0 after the failure was told.
int ImportToEditableWave(WaveEditorModel& model, const char* source, std::string* workPath,
                         const OpenOptions& options);

// 1 opened; 0 failed (told). The view state's zoom and first frame are
// handed out for the views.
struct OpenedViewState {
    double framesPerPixel = 0.0;
    long long firstVisibleFrame = -1;
};
int OpenFileInEditor(WaveEditorModel& model, const char* path, const OpenOptions& options,
                     OpenedViewState* view = nullptr);

// The chapters of an MP4/M4A file as chapter markers (title, URL title and
// URL, picture); 0 done, -1 when the file holds no chapter information.
int ImportMp4Chapters(WaveEditorModel& model, const char* source);
