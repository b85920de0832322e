#include "editor/EffectCommands.h"

#include "editor/MixerStateLink.h"
#include "editor/WaveEditorModel.h"
#include "resource_document.h"
#include "resource_editor_model.h"

#include "winui/WinApp.h"

#include <filesystem>

bool EffectRunsAtRate(const std::string& name, std::uint32_t rate)
{
    if (name == "PitchTime")
        return rate >= 44100;
    if (name == "PitchShift" || name == "TimeComp")
        return rate >= 22050;
    for (const char* restoration : {"KavlenEQ", "DE-BUZZER", "DE-CLICKER", "DE-NOISER"}) {
        if (name.find(restoration) != std::string::npos)
            return rate >= 44100;
    }
    return true;
}

bool CanRemoveScratchNoise(const WaveEditorModel& model)
{
    const DWORD rate = model.GetSampleRate();
    if (rate != 44100 && rate != 48000) {
        AfxMessageBox(IDS_EDIT_SCRATCH_RATE, MB_OK);
        return false;
    }
    if (model.Document().GetChannels() >= 2 && model.GetSelectionChannel() != SELECT_BOTH) {
        AfxMessageBox(IDS_EDIT_SCRATCH_BOTH_CHANNELS, MB_OK);
        return false;
    }
    return true;
}

int ApplyScratchNoiseResult(WaveEditorModel& model, const std::string& renderedPath)
{
    std::error_code error;
    if (renderedPath.empty() || !std::filesystem::exists(renderedPath, error))
        return 0;
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    CaptureMixerState(model);
    model.modified = true;
    model.PushUndo(IDS_UNDO_REMOVE_SCRATCH);
    WaveDocument& doc = model.Document();
    doc.ReplaceRange(s, e, renderedPath.c_str(), DOC_CHANNEL_LEFT, true, true);
    if (doc.GetChannels() >= 2)
        doc.ReplaceRange(s, e, renderedPath.c_str(), DOC_CHANNEL_RIGHT, false, true);
    model.NotifyDocumentChanged(false);
    return 1;
}
