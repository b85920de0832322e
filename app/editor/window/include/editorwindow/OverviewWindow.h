// The wave editor's upper pane: the whole document at a glance, with the
// stretch the edit window shows drawn as a strip.
#pragma once

#include "editorviews/WaveEditorView.h"

class CQVTWaveDispWnd : public CQVTWaveEditor {
public:
    BOOL DrawWaveform(CDC* dc) override;
};
