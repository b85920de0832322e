// Services whose subsystems do not exist yet; see their headers.
#include "shellui/neighbours/MediaPlayer.h"

void ReleaseMediaPlayer() {}
