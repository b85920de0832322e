// A bridged plug-in's process may take up to its start limit to come up:
// past a moment of it, the main window and the window the load came from
// take no input and the windows are kept painted until the start is over.
#pragma once

void WhileBridgeStarts(bool over, int waitedMs);
