// The system media player object of CD burning and import. Stands in until
// CD writing exists: no player object is ever made, so none is released.
#pragma once

void ReleaseMediaPlayer();
