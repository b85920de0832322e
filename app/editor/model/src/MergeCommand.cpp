#include "editor/DocumentCommands.h"

#include "WorkFileRewrite.h"
#include "document/EditClipboard.h"
#include "editor/MixerStateLink.h"
#include "editor/WaveEditorModel.h"
#include "playback/WaveOperationController.h"
#include "resource_document.h"
#include "resource_editor_model.h"

#include "VxWaveCore/FormatRecord.h"
#include "winui/WinApp.h"

#include <cstdio>

int MergeClipboard(WaveEditorModel& model, CWaveOperationController& controller, const EditClipboard& clip,
                   int leftLevel, int rightLevel)
{
    // The automation lane takes the command while the envelope edit flag is set.
    if (model.envelopeEditing)
        return 0;
    WaveDocument& doc = model.Document();
    if (clip.GetLength() <= 0 || (!clip.GetList(DOC_CHANNEL_LEFT) && !clip.GetList(DOC_CHANNEL_RIGHT)))
        return 0;
    const std::int64_t cursor = model.GetCursorFrame();
    if (clip.GetRate() != doc.GetRate() && AfxMessageBox(IDS_EDIT_MERGE_RATE_DIFFERS, MB_OKCANCEL) != IDOK)
        return 0;
    const std::string work = NewWorkFileName(false);
    if (work.empty())
        return 0;
    const CQVTWAVEFORMATEX format(doc.GetChannels(), doc.GetRate(), doc.GetBits(), 0);
    // The engine only reads the overlay's lists.
    WaveOverlayPair overlay;
    overlay.lists[0] = const_cast<WaveSegment*>(clip.GetList(DOC_CHANNEL_LEFT));
    overlay.lists[1] = const_cast<WaveSegment*>(clip.GetList(DOC_CHANNEL_RIGHT));
    overlay.length = clip.GetLength();
    const int result = controller.RenderDocument(work.c_str(), &format, &doc, 0, 1, cursor, INT64_MAX, 204, 204,
                                                 &overlay, leftLevel, rightLevel, model.EditChannel(), 1, nullptr,
                                                 nullptr, nullptr, 1, 0, 0, 0, 0);
    if (result == kOperationCancelled || result < 1) {
        if (result != kOperationCancelled) {
            char text[256] = {};
            controller.GetOperationErrorText(result, text, sizeof text);
            AfxMessageBox(text, MB_OK | MB_ICONERROR);
        }
        std::remove(work.c_str());
        return result == kOperationCancelled ? 2 : 0;
    }
    CaptureMixerState(model);
    model.PushUndo(IDS_UNDO_MERGE);
    if (!SpliceByChannel(model, cursor, cursor + clip.GetLength(), work)) {
        model.Undo().PopTop(UndoSide::Undo);
        return 0;
    }
    if (model.EditsBothChannels()) {
        MarkInfoAry joined;
        clip.GetMarkers().CopyRangeRelative(0, INT64_MAX, &joined);
        model.InsertMarkersAt(cursor, 0, joined);
    }
    doc.PadChannelsToLength();
    model.NotifyDocumentChanged(false);
    model.modified = true;
    return 1;
}
