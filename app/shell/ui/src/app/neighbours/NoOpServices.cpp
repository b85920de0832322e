// Services whose subsystems do not exist yet; see their headers.
#include "shellui/neighbours/AudioDevices.h"
#include "shellui/neighbours/MediaPlayer.h"

void InitAudioDevices() {}

void ReleaseMediaPlayer() {}
