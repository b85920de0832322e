// An operation's 2x2 gain matrix from two faders and a pan. New gains switch
// in per output channel at the first zero crossing of that channel's input,
// so level changes do not click.
#pragma once

#include <cstdint>

struct LevelMatrix {
    std::int32_t pendingLeft = 0;
    std::int32_t pendingRight = 0;
    // a: left in -> left out, b: left in -> right out,
    // c: right in -> left out, d: right in -> right out.
    float targetA = 1.0f, targetB = 0.0f, targetC = 0.0f, targetD = 1.0f;
    float currentA = 1.0f, currentB = 0.0f, currentC = 0.0f, currentD = 1.0f;
};

void ComputeLevelMatrix(LevelMatrix* matrix, int leftFader, int rightFader, int pan, bool immediate);
// In place over frames of two planes.
void ApplyLevelMatrix(float* left, float* right, int frames, LevelMatrix* matrix);

struct TRANSSTRUCT;
struct QVTFADERPANPOTMULDIVSTRUCT;
// The interleaved float block through the fader and pan gains, then into the
// meter ring; nothing for an empty block. 1.
int ApplyMasterFaderAndMeter(float* interleaved, int frames, const QVTFADERPANPOTMULDIVSTRUCT* gains,
                             TRANSSTRUCT* ring);

// The program-wide gains of the merge-paste preview's overlay.
void SetMergePasteLevels(int left, int right);
void GetMergePasteLevels(int* left, int* right);
float MergePasteGain(int channel);
void SetMergePastePreviewSeconds(int seconds);
int GetMergePastePreviewSeconds();
