// Services whose subsystems do not exist yet; see their headers.
#include "shellui/neighbours/AudioDevices.h"
#include "shellui/neighbours/MediaPlayer.h"
#include "shellui/neighbours/TouchInput.h"

void InitAudioDevices() {}

void ReleaseMediaPlayer() {}

void ProbeTouchInput() {}

void SaveTouchSettings() {}
