#include "mixerwindow/MixerSkins.h"

#include "resource_mixer.h"

BOOL MixerSkins::Load()
{
    const struct {
        CQVTBitmap* bitmap;
        UINT id;
    } pictures[] = {{&outBackground, IDB_MIXER_OUT_BACKGROUND}, {&inBackground, IDB_MIXER_IN_BACKGROUND},
                    {&inTrack, IDB_MIXER_IN_TRACK},           {&outTrack, IDB_MIXER_OUT_TRACK},
                    {&faderKnob, IDB_MIXER_FADER_KNOB},       {&outPan, IDB_MIXER_OUT_PAN},
                    {&inPan, IDB_MIXER_IN_PAN},               {&bypassOff, IDB_MIXER_BYPASS_OFF},
                    {&bypassOn, IDB_MIXER_BYPASS_ON},         {&editorOff, IDB_MIXER_EDITOR_OFF},
                    {&editorOn, IDB_MIXER_EDITOR_ON},         {&freezeOff, IDB_MIXER_FREEZE_OFF},
                    {&freezeOn, IDB_MIXER_FREEZE_ON},         {&readOff, IDB_MIXER_READ_OFF},
                    {&readOn, IDB_MIXER_READ_ON},             {&writeOff, IDB_MIXER_WRITE_OFF},
                    {&writeOn, IDB_MIXER_WRITE_ON},           {&meter, IDB_MIXER_METER},
                    {&chainOn, IDB_MIXER_CHAIN_ON},           {&chainOff, IDB_MIXER_CHAIN_OFF},
                    {&chainPrevious, IDB_MIXER_CHAIN_PREV},   {&chainNext, IDB_MIXER_CHAIN_NEXT},
                    {&chainSave, IDB_MIXER_CHAIN_SAVE},       {&trim, IDB_MIXER_TRIM}};
    BOOL all = TRUE;
    for (const auto& picture : pictures)
        all = picture.bitmap->LoadResource(picture.id) && all;
    return all;
}
