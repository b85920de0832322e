// The 24 pictures the mixer's strips are drawn with, loaded once by the
// mixer's client window and held for the strips' whole life.
#pragma once

#include "shellui/QvtBitmap.h"

struct MixerSkins {
    CQVTBitmap outBackground, inBackground, inTrack, outTrack, faderKnob, outPan, inPan;
    CQVTBitmap bypassOff, bypassOn, editorOff, editorOn, freezeOff, freezeOn;
    CQVTBitmap readOff, readOn, writeOff, writeOn, meter;
    CQVTBitmap chainOn, chainOff, chainPrevious, chainNext, chainSave, trim;

    // FALSE when a picture is missing.
    BOOL Load();
};
