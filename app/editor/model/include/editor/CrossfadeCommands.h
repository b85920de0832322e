// Cut and paste whose joints overlap: the audio before a joint fades out
// under the audio after it, rendered into work files and spliced in.
#pragma once

#include <cstdint>
#include <string>

class WaveDocument;
class WaveEditorModel;

struct CrossfadeSettings {
    int milliseconds = 30; // "CutPasteCrossfadeTime"
    int type = 0;          // "CutPasteCrossfadeType": 1 quadratic, else linear
    double Curve() const { return type == 1 ? 0.5 : 1.0; }
};

// max(b - a, d - c) frames in a's format: a's range fading out from frame 0,
// c's range fading in so that the two ranges end together (or start
// together when the fade-in is longer). False for another bit depth or a
// write error (no file left).
bool RenderCrossfadeToFile(const std::string& path, const WaveDocument& a, std::int64_t aFrom, std::int64_t aTo,
                           double aCurve, const WaveDocument& b, std::int64_t bFrom, std::int64_t bTo, double bCurve);

// 1 done, 0 not done (told).
int CutWithCrossfade(WaveEditorModel& model, const CrossfadeSettings& settings);
int PasteWithCrossfade(WaveEditorModel& model, const CrossfadeSettings& settings, bool overwrite);
