// The envelope editor's selection and editing commands. Every change of the
// track goes through the player's lock, since the track may be the one
// playing, and is preceded by an undo snapshot where the command has one.
#include "editorviews/EnvelopeEditor.h"

#include "document/AutomationPlayer.h"

#include <algorithm>

void EnvelopeEditor::PushUndo(unsigned textId)
{
    if (frame_)
        frame_->PushEnvelopeUndo(textId, LaneName());
}

void EnvelopeEditor::Changed()
{
    if (frame_)
        frame_->SetEnvelopeModified();
    Refresh();
}

bool EnvelopeEditor::HasPoints() const
{
    return track_ && track_->GetPointCount(lane_) > 0;
}

bool EnvelopeEditor::HasSelection() const
{
    std::int64_t start = -1, end = -1;
    if (track_)
        track_->GetSelection(lane_, &start, &end, nullptr, nullptr);
    return start != -1;
}

void EnvelopeEditor::EnsurePointAtZero()
{
    AutomationData first;
    if (!track_ || (track_->GetPoint(lane_, 0, &first) && first.position <= 0))
        return;
    AutomationData zero;
    zero.value = MasterLevel();
    zero.position = 0;
    zero.selected = 0;
    AutomationEditGuard guard(track_);
    track_->InsertPoint(lane_, 0, zero);
}

void EnvelopeEditor::SelectAll()
{
    if (!HasPoints())
        return;
    int index = 0;
    const std::int64_t last = track_->FindPoint(lane_, &index, length_);
    AutomationEditGuard guard(track_);
    track_->SelectRange(0, last, LaneBit());
    Refresh();
}

void EnvelopeEditor::SelectFrameRange(std::int64_t start, std::int64_t end)
{
    SelectInRect(start, end, valueMin_, valueMax_, true);
    Refresh();
}

void EnvelopeEditor::ClearSelection()
{
    anchor_ = -1;
    if (!track_)
        return;
    AutomationEditGuard guard(track_);
    track_->ClearSelection();
    Refresh();
}

void EnvelopeEditor::SelectInRect(std::int64_t a, std::int64_t b, float lo, float hi, bool replace)
{
    if (!track_)
        return;
    AutomationEditGuard guard(track_);
    std::int64_t oldStart = -1, oldEnd = -1;
    if (replace)
        track_->ClearSelection();
    else
        track_->GetSelection(lane_, &oldStart, &oldEnd, nullptr, nullptr);
    std::int64_t first = -1, last = -1;
    int index = 0;
    track_->FindPoint(lane_, &index, a);
    for (AutomationData p; index < track_->GetPointCount(lane_) && track_->GetPoint(lane_, index, &p); ++index) {
        if (p.position > b)
            break;
        if (p.position < a || p.value < lo || p.value > hi)
            continue;
        p.selected = 1;
        track_->SetPoint(lane_, index, p);
        if (first == -1)
            first = p.position;
        last = p.position;
    }
    if (first == -1)
        return;
    if (oldStart != -1) {
        first = std::min(first, oldStart);
        last = std::max(last, oldEnd);
        if (first == oldStart && last == oldEnd)
            return;
    }
    track_->SetRange(first, last, LaneBit(), false);
}

void EnvelopeEditor::EditTrack(unsigned undoText, void (*edit)(CAutomationTrack&, std::int64_t), std::int64_t frame)
{
    if (!track_)
        return;
    PushUndo(undoText);
    {
        AutomationEditGuard guard(track_);
        edit(*track_, frame);
    }
    if (HasPoints())
        EnsurePointAtZero();
    SetLength(length_, false);
    Relayout();
    Invalidate();
}

void EnvelopeEditor::Cut()
{
    EditTrack(kEnvelopeCutUndo, [](CAutomationTrack& t, std::int64_t) { t.CutSelected(true); });
}

void EnvelopeEditor::Trim()
{
    EditTrack(kEnvelopeTrimUndo, [](CAutomationTrack& t, std::int64_t) { t.TrimToSelection(); });
}

void EnvelopeEditor::Paste(std::int64_t frame)
{
    EditTrack(kEnvelopePasteUndo, [](CAutomationTrack& t, std::int64_t at) { t.Paste(at); }, frame);
}

void EnvelopeEditor::Erase()
{
    EditTrack(kEnvelopeEraseUndo, [](CAutomationTrack& t, std::int64_t) { t.CutSelected(false); });
}

void EnvelopeEditor::CopySelection()
{
    if (!track_)
        return;
    AutomationEditGuard guard(track_);
    track_->CopySelected();
    Refresh();
}
