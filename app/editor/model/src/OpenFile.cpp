#include "editor/OpenFile.h"

#include "OpenDsd.h"
#include "OpenTags.h"

#include "document/AcidInfo.h"
#include "document/AudioFiles.h"
#include "document/FileKinds.h"
#include "document/HeaderProblem.h"
#include "document/ImportConverters.h"
#include "document/ImportMediaConverters.h"
#include "document/ImportPcmConverters.h"
#include "document/MarkerChunk.h"
#include "document/ViewStateChunk.h"
#include "document/WaveHeaderReaders.h"
#include "editor/MixerSettingsFile.h"
#include "editor/WaveEditorModel.h"
#include "playback/MonitoringPause.h"
#include "resource_app.h"
#include "resource_document.h"
#include "resource_editor_model.h"

#include "MediaDecode/MediaDecode.h"
#include "VxFLAC/VxFLAC.h"
#include "VxWaveCore/WaveFile.h"
#include "winui/CString.h"
#include "winui/WinApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

void ShowWithText(UINT id, const char* text)
{
    CString message;
    message.Format(id, text ? text : "");
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
}

UINT ProblemText(HeaderProblem problem)
{
    switch (problem) {
    case HeaderProblem::EndsInHeader: return IDS_HEADER_ENDS_IN_HEADER;
    case HeaderProblem::DataOffset: return IDS_HEADER_DATA_OFFSET;
    case HeaderProblem::DataCut: return IDS_HEADER_DATA_CUT;
    case HeaderProblem::NoFormat: return IDS_HEADER_NO_FORMAT;
    case HeaderProblem::NoData: return IDS_HEADER_NO_DATA;
    case HeaderProblem::Encoding: return IDS_HEADER_ENCODING;
    case HeaderProblem::SampleSize: return IDS_HEADER_SAMPLE_SIZE;
    case HeaderProblem::NoChannels: return IDS_HEADER_NO_CHANNELS;
    case HeaderProblem::Rate: return IDS_HEADER_RATE;
    case HeaderProblem::CodecData: return IDS_HEADER_CODEC_DATA;
    case HeaderProblem::None: break;
    }
    return 0;
}

// Names what is wrong with the header of a file that exists; false when the
// checks find nothing, so that the caller says what it knows.
bool TellHeaderProblem(const char* path)
{
    const HeaderProblemFound found = FindHeaderProblem(path);
    const UINT reason = ProblemText(found.problem);
    if (reason == 0)
        return false;
    CString why;
    why.Format(reason, static_cast<long long>(found.value));
    CString message;
    message.Format(IDS_EDIT_FILE_DAMAGED_BECAUSE, why.GetString(), path);
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
    return true;
}

bool IsInPlaceKind(int kind)
{
    return kind == EDFILE_AU || kind == EDFILE_AIFF || kind == EDFILE_WAVE || kind == EDFILE_QRIF ||
           kind == EDFILE_RF64;
}

WORD CompressedTag(int kind)
{
    switch (kind) {
    case EDFILE_MSADPCM:
        return 2;
    case EDFILE_G726:
        return 100;
    case EDFILE_G721:
        return 64;
    case EDFILE_IMAADPCM:
        return 17;
    case EDFILE_MULAW:
        return 7;
    case EDFILE_ALAW:
        return 6;
    default:
        return 0;
    }
}

// The converter of a kind; 1 done, 0 failed (told unless reported), with
// reported set when the converter has told the user itself.
int Convert(WaveEditorModel& model, int kind, const char* source, std::string* work, const OpenOptions& options,
            bool* reported)
{
    HWND owner = nullptr;
    int status = 0;
    std::string errorText;
    *reported = false;
    if (const WORD tag = CompressedTag(kind)) {
        if (ImportCompressedWave(source, *work, owner, tag))
            return 1;
        if (kind == EDFILE_IMAADPCM && DecodeMovieOrWmaFile(source, *work, &status, owner))
            return 1;
        // Damaged codec data is the file's fault, not the work drive's.
        *reported = TellHeaderProblem(source);
        return 0;
    }
    switch (kind) {
    case EDFILE_RAW: {
        int order = 0;
        const int result = ImportRawFile(source, *work, options.rawRate, options.rawBits, options.rawChannels, &order);
        *reported = result == kRawImportCancelled; // a silent cancel
        return result == kRawImportDone ? 1 : 0;
    }
    case EDFILE_MP3:
        *reported = true;
        return FitsClassicWaveLimit(source, EDFILE_MP3)
                   ? DecodeMp3File(source, *work, &status, owner, true, errorText)
                   : DecodeMp3Stream(source, *work, &status, owner, true, errorText);
    case EDFILE_OGG:
        return DecodeOggFile(source, *work, &status, owner) ? 1 : 0;
    case EDFILE_M4A:
    case EDFILE_3GP:
    case EDFILE_3G2:
        *reported = true;
        return Decode3gpFile(source, *work, &status, owner, true, errorText) == 0 ? 1 : 0;
    case EDFILE_FLOAT: {
        // A float layout the converter cannot read is refused as a format,
        // not as a full disk.
        CAudioFile probe;
        if (!probe.ReadFloatWaveHeader(source)) {
            AfxMessageBox(IDS_EDIT_FORMAT_NOT_SUPPORTED, MB_OK | MB_ICONERROR);
            *reported = true;
            return 0;
        }
        return ConvertToPcmWaveEx(source, *work, 24, nullptr, nullptr, nullptr) ? 1 : 0;
    }
    case EDFILE_FLAC: {
        FLACVorbisComment comment;
        if (!DecodeFlacFile(source, *work, &comment, &status, owner))
            return 0;
        TakeFlacComment(model, comment);
        return 1;
    }
    case EDFILE_DSF:
    case EDFILE_DSDIFF:
    case EDFILE_WSD:
        return ImportDsdFile(model, source, work, options, reported);
    case EDFILE_MP4:
        *reported = true;
        return ExtractVideoAudio(source, *work, &status, owner, true, errorText) ? 1 : 0;
    case EDFILE_WMA:
        if (vdIsDRM(source, 0)) {
            AfxMessageBox(IDS_EDIT_COPY_PROTECTED, MB_OK | MB_ICONERROR);
            *reported = true;
            return 0;
        }
        if (DecodeMovieOrWmaFile(source, *work, &status, owner))
            return 1;
        if (status == 3) {
            ShowWithText(IDS_EDIT_DECODE_DAMAGED, source);
            return 1;
        }
        return 0;
    default:
        (void)model;
        return 0;
    }
}

} // namespace

int ImportToEditableWave(WaveEditorModel& model, const char* source, std::string* workPath,
                         const OpenOptions& options)
{
    const int kind = DetectEditorFileKind(source, nullptr);
    model.fileKind = static_cast<std::uint32_t>(kind);
    if (kind == EDFILE_CANNOTOPEN) {
        ShowWithText(IDS_FILE_NOT_FOUND, source);
        return 0;
    }
    std::string work = source;
    if (kind == EDFILE_WAVE && WaveHeaderDamageTaken(source)) {
        // The user chose to read past the damage: the in-place readers would not.
        work.clear();
        if (!ImportDamagedWave(source, work)) {
            if (!TellHeaderProblem(source))
                ShowWithText(IDS_EDIT_CANNOT_OPEN_FILE, source);
            return 0;
        }
    } else if (!IsInPlaceKind(kind)) {
        if (kind == EDFILE_UNREADABLE || kind == EDFILE_ATRAC) {
            if (WaveHeaderDamageDeclined(source))
                return 0;
            if (kind == EDFILE_ATRAC || !TellHeaderProblem(source))
                ShowWithText(IDS_EDIT_CANNOT_OPEN_FILE, source);
            return 0;
        }
        work.clear();
        bool reported = false;
        if (!Convert(model, kind, source, &work, options, &reported)) {
            if (!work.empty())
                std::remove(work.c_str());
            if (!reported)
                AfxMessageBox(IDS_EDIT_CONVERT_FAILED, MB_OK | MB_ICONERROR);
            return 0;
        }
    }
    if (!options.secondary)
        LoadMixerSettingsFile(model, source);
    *workPath = work;
    return 1;
}

int OpenFileInEditor(WaveEditorModel& model, const char* path, const OpenOptions& options, OpenedViewState* view)
{
    if (!path)
        return 0;
    // A damaged file's question is asked once for this open.
    ForgetWaveHeaderAnswers();
    model.Beat().valid = 0;
    model.sourcePath = path;
    model.Undo().Clear();
    model.nativeDsd = false;
    model.Document().Dsd() = WaveDocumentDsd{};
    model.formatText.clear();
    std::string work;
    if (!ImportToEditableWave(model, path, &work, options))
        return 0;
    const int kind = static_cast<int>(model.fileKind);
    if (kind == EDFILE_M4A || kind == EDFILE_3GP || kind == EDFILE_3G2) {
        char text[51] = {};
        if (get_3gp_infostring(path, text, 50) == 0)
            model.formatText = text;
    }

    DWORD rate = 0;
    WORD channels = 0, bits = 0, tag = 0;
    std::int64_t frames = 0, dataPosition = 0;
    DWORD sampleCode = 0;
    const int status = GetWaveAttr_D(work.c_str(), &rate, &channels, &bits, &frames, &dataPosition, &tag,
                                     &sampleCode);
    if (status != 2 && status != 3) {
        std::error_code error;
        if (status == 1)
            AfxMessageBox(IDS_EDIT_FORMAT_NOT_SUPPORTED, MB_OK);
        else if (!std::filesystem::exists(work, error))
            ShowWithText(IDS_EDIT_FILE_CANNOT_BE_FOUND, work.c_str());
        else if (!TellHeaderProblem(work.c_str()))
            ShowWithText(IDS_EDIT_CANNOT_OPEN_FILE, work.c_str());
        return 0;
    }
    // A 0 Hz document could neither play nor show time.
    if (rate == 0 || channels == 0 || bits == 0) {
        AfxMessageBox(IDS_EDIT_RATE_ZERO, MB_OK | MB_ICONERROR);
        return 0;
    }
    frames = WaveFramesHeld(work.c_str(), frames, dataPosition, channels * (bits / 8));
    model.workPath = work;
    WaveDocument& doc = model.Document();
    doc.Reset(work.c_str(), rate, bits, channels);
    WaveSegmentDsdInfo segmentDsd;
    bool taken = true;
    if (IsDsdKind(kind)) {
        const MonitoringPause pause(options.monitor);
        taken = TakeDsdSource(model, path, &segmentDsd);
    }
    if (!taken) {
        AfxMessageBox(IDS_EDIT_FORMAT_NOT_SUPPORTED, MB_OK);
        return 0;
    }
    if (!doc.AppendFileRange(work.c_str(), frames, rate, 0, frames, bits, channels == 2 ? 2 : 0, true,
                             model.nativeDsd ? &segmentDsd : nullptr)) {
        AfxMessageBox(IDS_EDIT_FORMAT_NOT_SUPPORTED, MB_OK);
        return 0;
    }
    model.SetSelection(-1, -1, SELECT_KEEP);

    CQVTWaveEditorProperty property;
    if (ReadPropertyChunk(work.c_str(), &property)) {
        model.SetCursorFrame(std::atoll(property.GetValue("CursorSample").c_str()));
        const double zoom = std::atof(property.GetValue("SamplePerDot").c_str());
        if (view) {
            if (zoom >= 0.015625 - 2.2e-16)
                view->framesPerPixel = zoom;
            view->firstVisibleFrame = std::atoll(property.GetValue("StartSample").c_str());
        }
        const int bpm = std::atoi(property.GetValue("BeatInfoBPM").c_str());
        if (bpm != 0)
            model.Beat().Set(static_cast<std::uint8_t>(std::atoi(property.GetValue("BeatInfoBeat").c_str())),
                             static_cast<std::uint16_t>(bpm),
                             std::atoll(property.GetValue("BeatInfoStartSample").c_str()));
    }
    CQVTWaveEditorMarker markers;
    if (ReadMarkerChunk(work.c_str(), &markers))
        model.Markers().CopyFrom(markers.markers);
    ACID_WaveInfo& acid = model.Acid();
    acid.sampleRate = doc.GetRate();
    acid.length = doc.GetLength();
    ReadAcidChunk(work.c_str(), &acid);
    std::uint8_t meter = 0;
    std::uint16_t tempo = 0;
    std::int64_t origin = 0;
    if (!model.Beat().valid && acid.GetLoopInfo(&meter, &tempo, &origin))
        model.Beat().Set(meter, tempo, origin);
    if (!IsDsdKind(kind))
        ReadTagsAtOpen(model, path);
    if (kind == EDFILE_M4A && !options.secondary)
        ImportMp4Chapters(model, path);
    model.NotifyDocumentChanged(true);
    model.modified = false;
    PushUndoRecord(&model.Undo(), &doc, &model.Markers(), -1, -1, static_cast<DWORD>(model.GetSelectionChannel()),
                   nullptr, 0, &model.Automation(), IDS_UNDO_OPEN);
    return 1;
}
