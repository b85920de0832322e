// What the restoration window needs of the wave editor it works on.
#pragma once

#include <cstdint>

class CWaveOperationController;
class WaveEditorModel;

class RestorationEditor {
public:
    virtual ~RestorationEditor() = default;
    virtual WaveEditorModel& RestorationModel() = 0;
    virtual CWaveOperationController* RestorationController() = 0;
    // The preview started (the editor follows its play cursor) or stopped.
    virtual void RestorationPreviewChanged(bool running) = 0;
    // The views show the document as it now is.
    virtual void RestorationDocumentChanged() = 0;
};

// The active wave editor, or null; the editors' library registers it.
using RestorationEditorSource = RestorationEditor* (*)();
void SetRestorationEditorSource(RestorationEditorSource source);
RestorationEditor* ActiveRestorationEditor();
