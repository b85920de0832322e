// Turns every track of the CD track list into the 44.1 kHz 16-bit stereo
// file that is burnt: decoding and format conversion, the level maximiser,
// and the cross-fade files of the joints that changed since the last run.
#pragma once

#include "cdmodel/CdTrackList.h"

#include <functional>
#include <string>

// Captions of the steps, as string ids.
enum CdPreparationStep {
    kStepDecoding = 20420,
    kStepConverting = 20406,
    kStepMaximising = 20419,
    kStepCrossFading = 20422,
};

// (step caption id, overall percent of the step) → 0 to stop.
using CdPreparationProgress = std::function<int(int step, int percent)>;

// Decodes or converts any audio file into a 44.1 kHz 16-bit stereo wave
// file; false (and no file) on failure or cancel.
bool RenderToCdFormat(const std::string& source, const std::string& target,
                      const std::function<int(long long done, long long total)>& progress);

class CdTrackPreparation {
public:
    CdTrackPreparation(CdTrackList& list, std::string workFolder);
    void SetProgress(CdPreparationProgress progress) { progress_ = std::move(progress); }

    // Everything a burn or a preview from track `first` needs.
    int PrepareForBurn(int first);
    // Decodes, converts and maximises the tracks first..last.
    int PrepareRange(int first, int last);
    void PlanCrossFades();
    int BuildCrossFades(int first);

    // The first free "QR_nnnn.tmp" name of the work folder, with ".wav".
    std::string NewWorkFile() const;

private:
    int DecodeOrConvert(int first, int last, bool decode);
    int Maximise(int first, int last);
    int Report(int step, int fileNumber, int fileCount, long long done, long long total);

    CdTrackList& list_;
    std::string workFolder_;
    CdPreparationProgress progress_;
};

struct CdSourceInfo;
// Integer PCM files measured exactly, every other kind by its decoder's
// duration (MP3, FLAC, Ogg, AAC, DSD); false when it cannot be decoded.
bool ProbeCdSource(const std::string& path, CdSourceInfo* info);
