// Finding the silent stretches of a document by the spectral peak of
// overlapping windows, and the markers that mark them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class WaveDocument;

// How the silences are marked: a division marker at a silence's beginning,
// middle or end, or region markers around every part that is not silent.
enum SilenceMarkerMode : int {
    SILENCE_MARK_BEGINNING = 0,
    SILENCE_MARK_MIDDLE = 1,
    SILENCE_MARK_END = 2,
    SILENCE_MARK_REGIONS = 3,
};

struct SilenceEdge {
    bool start; // the beginning of a silence, else its end
    std::int64_t position;
};

struct PlannedMarker {
    std::int64_t position;
    int kind;
    std::string name;
};

// The window the spectral peak is taken over and its step.
inline constexpr int kSilenceWindow = 2048;
inline constexpr int kSilenceStep = 512;

// The level in dB of a window of 16-bit samples (kSilenceWindow of them) by
// its largest spectral amplitude; -infinity for a window without any.
double SilenceWindowLevel(const std::int16_t* samples);

// The smallest silence kept, in frames.
std::int64_t MinimumSilenceFrames(std::uint32_t rate, double seconds);

// Scans start .. end (-1: the document's start and length) of the mono mix.
// progress takes a percentage and answers false to stop: the silences ended
// so far stay, the open one is dropped. The edges in time order, false
// with none when the FFT tables could not be made.
bool FindSilences(const WaveDocument& document, double thresholdDb, double minimumSeconds, std::int64_t start,
                  std::int64_t end, const std::function<bool(int)>& progress, std::vector<SilenceEdge>* edges);

// Touching silences joined, then the markers of the mode for a scan of
// start .. end (both resolved) in a document of length frames.
std::vector<PlannedMarker> SilenceMarkers(std::vector<SilenceEdge> edges, int mode, std::int64_t start,
                                          std::int64_t end, std::int64_t length);
