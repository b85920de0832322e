// The shell's tests open files into the program's wave editor, as the program does.
#include "editorwindow/WaveEditorFrame.h"

namespace {

const bool registered = (RegisterWaveEditorFrame(), true);

} // namespace
