// The marker commands that search the audio (silences, attacks) and the
// one that opens the parts between division or region markers in editors
// of their own.
#include "editorwindow/WaveEditorFrame.h"

#include "dialogs/OnsetDetector.h"
#include "dialogs/SearchBlankDialog.h"
#include "dialogs/SilenceDetector.h"
#include "document/DocumentWriter.h"
#include "document/WorkFileNames.h"
#include "editor/DocumentRangeReader.h"
#include "editor/MarkerCommands.h"
#include "resource_import.h"
#include "resource_marker_search.h"
#include "shellui/MainFrame.h"
#include "shellui/ProgressDialogs.h"
#include "shellui/WaveEditor.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kAttackBlock = 1024;
constexpr char kAttackName[] = "Attack";

} // namespace

void CQVTWaveEditFrame::GetSearchRange(std::int64_t* start, std::int64_t* end) const
{
    *start = *end = -1;
    if (!model_.HasSelection())
        return;
    int channel = 0;
    model_.GetSelection(start, end, &channel);
    if (*start > *end)
        std::swap(*start, *end);
}

int CQVTWaveEditFrame::AddPlannedMarkers(const std::vector<PlannedMarker>& markers)
{
    int added = 0;
    for (const PlannedMarker& m : markers)
        added += model_.Markers().Add(m.position, m.name, m.kind, MARKSTATE_NORMAL, "", "", nullptr) >= 0;
    if (added > 0) {
        model_.NotifyMarkersChanged();
        model_.modified = true;
    }
    return added;
}

void CQVTWaveEditFrame::OnSilenceMarkers()
{
    if (!ProcessAllowed())
        return;
    CQVTSearchBlankDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    std::int64_t start = -1, end = -1;
    GetSearchRange(&start, &end);
    const std::int64_t length = model_.GetLength();
    std::vector<SilenceEdge> edges;
    bool found = false;
    {
        CQVTWaitDlg wait(IDS_BLANK_DETECTING, IDS_IMPORT_CLICK_CANCEL, this, TRUE);
        found = FindSilences(model_.Document(), dialog.Threshold(), dialog.Duration(), start, end,
                             [&wait](int percent) {
                                 wait.SetPercentAndPump(percent);
                                 return !wait.cancelled;
                             },
                             &edges);
        wait.Close();
    }
    if (!found) {
        AfxMessageBox(IDS_NO_MEMORY, MB_OK | MB_ICONERROR);
        return;
    }
    AddPlannedMarkers(SilenceMarkers(std::move(edges), dialog.GetMarkerMode(), start < 0 ? 0 : start,
                                     end < 0 ? length : end, length));
}

void CQVTWaveEditFrame::OnAttackMarkers()
{
    if (!ProcessAllowed() || model_.IsDocumentEmpty())
        return;
    std::int64_t start = -1, end = -1;
    GetSearchRange(&start, &end);
    if (start < 0) {
        start = 0;
        end = model_.GetLength();
    }
    const std::int64_t frames = std::min<std::int64_t>(end - start, INT_MAX);
    OnsetDetector detector;
    detector.Reset();
    detector.SetSampleRate(static_cast<int>(model_.GetSampleRate()));
    detector.SetLength(static_cast<int>(frames));
    DocumentRangeReader reader(&model_.Document(), start, start + frames);
    if (frames <= 0 || reader.Open() != 1)
        return;
    const bool stereo = model_.Document().GetChannels() == 2;
    std::vector<std::int16_t> left(kAttackBlock), right(kAttackBlock);
    std::vector<float> leftFloat(kAttackBlock), rightFloat(kAttackBlock, 0.0f);
    {
        CQVTWaitDlg wait(IDS_ATTACK_DETECTING, IDS_IMPORT_CLICK_CANCEL, this, TRUE);
        for (std::int64_t done = 0; done < frames && !wait.cancelled;) {
            const std::int64_t ask = std::min<std::int64_t>(kAttackBlock, frames - done);
            // A mono document gives its channel and silence beside it.
            const std::int64_t got = reader.ReadFrames(ask, left.data(), nullptr, nullptr,
                                                       stereo ? right.data() : nullptr, nullptr, nullptr);
            if (got <= 0)
                break;
            for (std::int64_t i = 0; i < got; ++i) {
                leftFloat[static_cast<std::size_t>(i)] = left[static_cast<std::size_t>(i)] / 32767.0f;
                if (stereo)
                    rightFloat[static_cast<std::size_t>(i)] = right[static_cast<std::size_t>(i)] / 32767.0f;
            }
            detector.AnalyzeBlock(leftFloat.data(), rightFloat.data(), static_cast<int>(got));
            done += got;
            wait.SetPercentAndPump(static_cast<int>(done * 100 / frames));
        }
        wait.Close();
    }
    std::vector<PlannedMarker> markers;
    for (int j = 0; j < detector.GetResultCount(); ++j)
        if (detector.IsResultOnset(j))
            markers.push_back({start + detector.GetResultAdvanceSum(j), MARK_GENERIC, kAttackName});
    AddPlannedMarkers(markers);
    AttachDocumentToViews(FALSE);
}

void CQVTWaveEditFrame::OnUpdateDivideAtMarkers(CCmdUI* pCmdUI)
{
    bool any = false;
    for (int i = 0; i < model_.Markers().GetCount() && !any; ++i) {
        const int type = model_.Markers().At(i)->type;
        any = type == MARK_DIVISION || type == MARK_REGION_START;
    }
    pCmdUI->Enable(ProcessAllowed() && any);
}

void CQVTWaveEditFrame::OnDivideAtMarkers()
{
    if (!ProcessAllowed())
        return;
    const std::int64_t length = model_.GetLength();
    DivisionPlan plan;
    const int choice = CollectDivisionPoints(model_.Markers(), length, &plan);
    if (choice == DIVISION_NONE)
        return;
    CString message;
    if (choice == DIVISION_DIVIDE)
        message.Format(IDS_DIVIDE_PARTS, plan.parts);
    else
        message.Format(IDS_DIVIDE_REGIONS, plan.regionCount);
    if (AfxMessageBox(message, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    CQVTMDIFrame* frame = GetMainFrame();
    if (!frame)
        return;
    const int count = choice == DIVISION_DIVIDE ? plan.parts : plan.regionCount;
    BeginWaitCursor();
    for (int i = 0; i < count; ++i) {
        std::int64_t from = 0, to = 0;
        if (!(choice == DIVISION_DIVIDE ? plan.PartRange(i, length, &from, &to) : plan.RegionRange(i, &from, &to)))
            break;
        char work[MAX_PATH] = {};
        if (!model_.sourcePath.empty()) {
            MakeTempCopyFileName(model_.sourcePath.c_str(), work);
        } else if (MakeWorkTempFileName(work, 0xFFFFFFFFu) != 0xFFFFFFFFu) {
            std::snprintf(work + std::strlen(work), sizeof work - std::strlen(work), ".wav");
        }
        if (!work[0])
            break;
        DocumentWriteSource source;
        source.document = &model_.Document();
        source.markers = &model_.Markers();
        if (FlattenDocumentToFile(source, work, from, to, 100.0, 0, 0, 0, -1, -1, 0, 1) != FLATTEN_WRITTEN)
            break;
        // The part opens as a new document: the folder the user opens from stays.
        const std::string folder = GetLastEditorFileFolder();
        const int opened = frame->OpenFile(work, FALSE);
        SetLastEditorFileFolder(folder);
        if (opened != 1)
            break;
        if (auto* part = dynamic_cast<CQVTWaveEditFrame*>(frame->FindWaveEditorByPath(work)))
            part->model_.modified = true;
    }
    EndWaitCursor();
}
