#include "editor/DocumentCommands.h"

#include "OpenDsd.h"
#include "WorkFileRewrite.h"
#include "document/EditClipboard.h"
#include "document/FileKinds.h"
#include "document/MarkerChunk.h"
#include "document/WaveHeaderReaders.h"
#include "editor/MixerStateLink.h"
#include "editor/OpenFile.h"
#include "editor/WaveEditorModel.h"
#include "playback/MonitoringPause.h"
#include "playback/WaveOperationController.h"
#include "resource_document.h"
#include "resource_editor_model.h"

#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/WaveFile.h"
#include "winui/WinApp.h"

#include <cstdio>

namespace {

void StartFresh(WaveEditorModel& model)
{
    model.Undo().Clear();
    model.modified = false;
    model.SetSelection(-1, -1, SELECT_KEEP);
    model.workPath.clear();
    model.Markers().RemoveAll();
}

void PushCreateRecord(WaveEditorModel& model)
{
    PushUndoRecord(&model.Undo(), &model.Document(), &model.Markers(), -1, -1,
                   static_cast<DWORD>(model.GetSelectionChannel()), nullptr, 0, &model.Automation(),
                   IDS_UNDO_CREATE_NEW);
}

struct FileFormat {
    DWORD rate = 0;
    WORD channels = 0;
    WORD bits = 0;
    WORD tag = 0;
    std::int64_t frames = 0;
};

bool ReadIntegerPcmFormat(const char* path, FileFormat* format)
{
    std::int64_t position = 0;
    DWORD code = 0;
    const int status = GetWaveAttr_D(path, &format->rate, &format->channels, &format->bits, &format->frames,
                                     &position, &format->tag, &code);
    format->frames = WaveFramesHeld(path, format->frames, position, format->channels * (format->bits / 8));
    return (status == 2 || status == 3) && format->tag == WAVE_FORMAT_PCM && format->rate > 0 && format->channels > 0;
}

} // namespace

void NewDocument(WaveEditorModel& model, const NewDocumentFormat& format, CWaveOperationController* monitor)
{
    StartFresh(model);
    WaveDocument& doc = model.Document();
    model.nativeDsd = format.dsdRate != 0;
    if (model.nativeDsd) {
        const MonitoringPause pause(monitor);
        doc.Reset("", PcmRateForDsd(format.dsdRate), 16, 2);
        WaveDocumentDsd& dsd = doc.Dsd();
        dsd = WaveDocumentDsd{};
        dsd.dsdRate = format.dsdRate / 16;
        dsd.blockSize = 4096;
        dsd.channelCount = 2;
        dsd.formatCode = 2; // DSF
        model.fileKind = EDFILE_DSF;
    } else {
        doc.Reset("", format.rate, format.bits, format.channels);
        doc.Dsd() = WaveDocumentDsd{};
    }
    model.NotifyDocumentChanged(true);
    PushCreateRecord(model);
}

void NewFromClipboard(WaveEditorModel& model, const EditClipboard& clip)
{
    StartFresh(model);
    const bool stereo = clip.GetList(DOC_CHANNEL_LEFT) && clip.GetList(DOC_CHANNEL_RIGHT);
    const WaveSegment* first = clip.GetList(DOC_CHANNEL_LEFT) ? clip.GetList(DOC_CHANNEL_LEFT)
                                                              : clip.GetList(DOC_CHANNEL_RIGHT);
    model.Document().Reset("", clip.GetRate(), first ? first->bits : 16, stereo ? 2 : 1);
    // Paste needs a writable clipboard; the caller's stays as it was.
    MarkInfoAry pasted;
    const_cast<EditClipboard&>(clip).Paste(model.Document(), &pasted, true, 0,
                                           stereo ? DOC_CHANNEL_BOTH : DOC_CHANNEL_LEFT);
    model.InsertMarkersAt(0, clip.GetLength(), pasted);
    model.NotifyDocumentChanged(true);
    PushCreateRecord(model);
}

int InsertAudioFile(WaveEditorModel& model, const char* path)
{
    if (!path || !*path)
        return 0;
    const std::uint32_t kind = model.fileKind;
    std::string work;
    OpenOptions options;
    options.secondary = true;
    const int imported = ImportToEditableWave(model, path, &work, options);
    model.fileKind = kind;
    if (!imported)
        return 0;
    const bool inPlace = work == path;
    auto discard = [&] {
        if (!inPlace)
            std::remove(work.c_str());
    };
    MarkInfoAry fileMarkers;
    if (inPlace) {
        CQVTWaveEditorMarker chunk;
        if (ReadMarkerChunk(work.c_str(), &chunk)) {
            fileMarkers.CopyFrom(chunk.markers);
            MarkInfoAry copied;
            fileMarkers.CopyRangeRelative(0, INT64_MAX, &copied);
            fileMarkers = std::move(copied);
        }
    }
    FileFormat format;
    if (!ReadIntegerPcmFormat(work.c_str(), &format)) {
        AfxMessageBox(IDS_EDIT_INSERT_NOT_PCM, MB_OK);
        discard();
        return 0;
    }
    if (format.rate != model.GetSampleRate() && AfxMessageBox(IDS_EDIT_PASTE_RATE_DIFFERS, MB_OKCANCEL) != IDOK) {
        discard();
        return 0;
    }
    WaveDocument& doc = model.Document();
    // Checked before anything is recorded or moved (message 21371 when refused).
    if (!doc.CanGrowBy(format.frames)) {
        discard();
        return 0;
    }
    const std::int64_t at = model.GetCursorFrame();
    CaptureMixerState(model);
    PushUndoRecord(&model.Undo(), &doc, &model.Markers(), -1, -1, static_cast<DWORD>(model.GetSelectionChannel()),
                   model.MixerBlob().empty() ? nullptr : model.MixerBlob().data(),
                   static_cast<int>(model.MixerBlob().size()), &model.Automation(), IDS_UNDO_INSERT_FILE);
    bool done = false;
    const int channel = model.GetSelectionChannel();
    if (doc.GetChannels() < 2 || channel == SELECT_LEFT)
        done = doc.InsertFile(at, work.c_str(), DOC_CHANNEL_LEFT, true, true);
    else if (channel == SELECT_RIGHT)
        done = doc.InsertFile(at, work.c_str(), DOC_CHANNEL_RIGHT, true, true);
    else
        done = doc.InsertFile(at, work.c_str(), DOC_CHANNEL_BOTH, true, true);
    if (!done) {
        // Nothing went in: the record of this attempt goes again.
        model.Undo().PopTop(UndoSide::Undo);
        discard();
        return 0;
    }
    model.modified = true;
    if (model.EditsBothChannels() || doc.GetChannels() < 2)
        model.InsertMarkersAt(at, format.frames, fileMarkers);
    doc.PadChannelsToLength();
    model.NotifyDocumentChanged(false);
    return 1;
}

int ChangeAudioFormat(WaveEditorModel& model, CWaveOperationController& controller, WORD channels, DWORD rate,
                      WORD bits)
{
    WaveDocument& doc = model.Document();
    const std::string work = NewWorkFileName(false);
    if (work.empty())
        return 0;
    const CQVTWAVEFORMATEX target(channels, rate, bits, 0);
    const std::int64_t cursor = model.GetCursorFrame();
    const int result = controller.RenderDocument(work.c_str(), &target, &doc, 0, 1, 0, INT64_MAX, 204, 204,
                                                 nullptr, 204, 204, 2, 1, nullptr, nullptr, nullptr, 1, 1, 0, 0, 0);
    if (result == kOperationCancelled) {
        std::remove(work.c_str());
        return 2;
    }
    if (result < 1) {
        char text[256] = {};
        controller.GetOperationErrorText(result, text, sizeof text);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        std::remove(work.c_str());
        return 0;
    }
    const std::int64_t oldLength = doc.GetLength();
    const DWORD oldRate = doc.GetRate();
    CaptureMixerState(model);
    model.PushUndo(IDS_UNDO_CHANGE_FORMAT);
    FileFormat format;
    ReadIntegerPcmFormat(work.c_str(), &format);
    doc.Reset(work.c_str(), format.rate, format.bits, format.channels);
    doc.AppendFileRange(work.c_str(), format.frames, format.rate, 0, format.frames, format.bits,
                        format.channels == 2 ? 2 : 0, true, nullptr);
    model.RemapMarkers(0, oldLength, format.frames);
    if (format.rate != oldRate)
        model.SetSelection(-1, -1, SELECT_KEEP);
    if (format.channels < 2)
        model.SetSelection(-1, -1, SELECT_BOTH);
    model.SetCursorFrame(cursor);
    model.NotifyDocumentChanged(true);
    model.modified = true;
    return 1;
}
