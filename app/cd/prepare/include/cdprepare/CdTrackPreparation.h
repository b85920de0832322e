// Turns every track of the CD track list into the 44.1 kHz 16-bit stereo
// file that is burnt: decoding and format conversion, the level maximiser,
// the cross-fade files of the joints that changed since the last run, and,
// while the list's playlist-effect switch is on, the equalised files.
#pragma once

#include "cdmodel/CdTrackList.h"
#include "cdmodel/LevelMaximiser.h"

#include <functional>
#include <map>
#include <string>

// Captions of the steps, as string ids.
enum CdPreparationStep {
    kStepDecoding = 20420,
    kStepConverting = 20406,
    kStepMaximising = 20419,
    kStepCrossFading = 20422,
    kStepEffect = 20405,
};

class CWaveOperationController;

// (step caption id, overall percent of the step) → 0 to stop.
using CdPreparationProgress = std::function<int(int step, int percent)>;

class MaximiseAnalyser;

// Decodes or converts any audio file into a 44.1 kHz 16-bit stereo wave
// file; false (and no file) on failure or cancel. An analyser, when given,
// sees every frame written.
bool RenderToCdFormat(const std::string& source, const std::string& target,
                      const std::function<int(long long done, long long total)>& progress,
                      MaximiseAnalyser* analyser = nullptr);

class CdTrackPreparation {
public:
    CdTrackPreparation(CdTrackList& list, std::string workFolder);
    void SetProgress(CdPreparationProgress progress) { progress_ = std::move(progress); }
    // The controller whose playlist effect slot renders the effect files.
    void SetEffectController(CWaveOperationController* controller) { controller_ = controller; }
    // The controller's text for the last failed effect render, else empty.
    const std::string& LastError() const { return error_; }

    // Everything a burn or a preview from track `first` needs.
    int PrepareForBurn(int first);
    // Decodes, converts and maximises the tracks first..last.
    int PrepareRange(int first, int last);
    void PlanCrossFades();
    int BuildCrossFades(int first);
    // Every track through the playlist effect into its effect file (when the
    // list's switch is on).
    int ApplyPlaylistEffect();
    // The whole preparation with the effect; every joint is mixed again
    // from the effect files.
    int ApplyEffectAndCrossFades();

    // The first free "QR_nnnn.tmp" name of the work folder, with ".wav".
    std::string NewWorkFile() const;

private:
    int DecodeOrConvert(int first, int last, bool decode);
    int Maximise(int first, int last);
    int Report(int step, int fileNumber, int fileCount, long long done, long long total);
    std::string OwnFile(const CdTrackNode& node) const;

    CdTrackList& list_;
    std::string workFolder_;
    // The maximiser's analyses of the files this preparation wrote, by path.
    std::map<std::string, MaximiseAnalysis> analysed_;
    CdPreparationProgress progress_;
    CWaveOperationController* controller_ = nullptr;
    std::string error_;
};

struct CdSourceInfo;
// Integer PCM files measured exactly, every other kind by its decoder's
// duration (MP3, FLAC, Ogg, AAC, DSD); false when it cannot be decoded.
bool ProbeCdSource(const std::string& path, CdSourceInfo* info);
