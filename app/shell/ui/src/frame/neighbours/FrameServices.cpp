#include "shellui/neighbours/FrameServices.h"

#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"

#include <cstring>
#include <string>

MidiPlayerState& TheMidiPlayerState()
{
    static MidiPlayerState state;
    return state;
}
