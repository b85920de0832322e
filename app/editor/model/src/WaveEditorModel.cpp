#include "editor/WaveEditorModel.h"

#include "document/AutomationPlayer.h"

#include <algorithm>

WaveEditorModel::WaveEditorModel()
    : document_(std::make_unique<WaveDocument>("", 0, 44100, 16, 1)),
      playbackDocument_(std::make_unique<WaveDocument>("", 0, 44100, 16, 1)),
      automation_(std::make_unique<CAutomationTrack>())
{
    laneCursors_[0].Init(AUTOMATION_VOLUME, automation_.get());
    laneCursors_[1].Init(AUTOMATION_PAN, automation_.get());
}

WaveEditorModel::~WaveEditorModel()
{
    // The player must not keep reading a track that goes away.
    if (GetAutomationPlayer().GetTrack() == automation_.get())
        GetAutomationPlayer().SetTrack(nullptr);
}

bool WaveEditorModel::IsDocumentEmpty() const
{
    return document_->GetLength() == 0 || !document_->GetList(DOC_CHANNEL_LEFT);
}

void WaveEditorModel::GetSelection(std::int64_t* start, std::int64_t* end, int* channel) const
{
    if (start)
        *start = selStart_;
    if (end)
        *end = selEnd_;
    if (channel)
        *channel = channel_;
}

void WaveEditorModel::SetSelection(std::int64_t start, std::int64_t end, int channel)
{
    if (start != -1 && end != -1 && end < start)
        std::swap(start, end);
    selStart_ = start;
    selEnd_ = end;
    if (channel >= SELECT_LEFT && channel <= SELECT_BOTH)
        channel_ = channel;
    if (listener_)
        listener_->OnSelectionChanged(selStart_, selEnd_, channel_);
}

void WaveEditorModel::SelectAll()
{
    channel_ = SELECT_BOTH;
    SetSelection(0, GetLength(), SELECT_KEEP);
}

void WaveEditorModel::ClearSelection()
{
    if (selStart_ == -1 && selEnd_ == -1)
        return;
    SetSelection(-1, -1, SELECT_KEEP);
}

int WaveEditorModel::EditChannel() const
{
    switch (channel_) {
    case SELECT_LEFT:
        return DOC_CHANNEL_LEFT;
    case SELECT_RIGHT:
        return DOC_CHANNEL_RIGHT;
    default:
        return document_->GetChannels() >= 2 ? DOC_CHANNEL_BOTH : DOC_CHANNEL_LEFT;
    }
}

void WaveEditorModel::SetCursorFrame(std::int64_t frame)
{
    cursor_ = std::clamp<std::int64_t>(frame, 0, GetLength());
    if (listener_)
        listener_->OnCursorMoved(cursor_);
}

void WaveEditorModel::SetCursorIfNoSelection(std::int64_t frame)
{
    if (!HasSelection())
        SetCursorFrame(frame);
}

void WaveEditorModel::GetPlayRange(std::int64_t* start, std::int64_t* end) const
{
    if (start)
        *start = playStart_;
    if (end)
        *end = playEnd_;
}

void WaveEditorModel::SetPlayRange(std::int64_t start, std::int64_t end)
{
    playStart_ = start;
    playEnd_ = end;
    if (listener_)
        listener_->OnPlayRangeChanged(start, end);
}

void WaveEditorModel::CopyMarkersInRange(std::int64_t start, std::int64_t end, MarkInfoAry* target) const
{
    if (target)
        markers_.CopyRangeRelative(start, end, target);
}

void WaveEditorModel::InsertMarkersAt(std::int64_t position, std::int64_t length, const MarkInfoAry& source)
{
    markers_.InsertCopied(position, length, source);
    NotifyMarkersChanged();
}

void WaveEditorModel::RemoveMarkersInRange(std::int64_t start, std::int64_t end)
{
    markers_.DeleteRange(start, end);
    NotifyMarkersChanged();
}

void WaveEditorModel::ShiftMarkers(std::int64_t position, std::int64_t amount)
{
    markers_.ShiftFrom(position, amount, false);
    NotifyMarkersChanged();
}

void WaveEditorModel::RemapMarkers(std::int64_t start, std::int64_t oldEnd, std::int64_t newEnd)
{
    markers_.RemapRange(start, oldEnd, newEnd);
    NotifyMarkersChanged();
}

int WaveEditorModel::AddMarker(std::int64_t frame, int kind, bool whileRecording)
{
    const int index = markers_.Add(frame, "", kind, whileRecording ? 1u : 0u, "", "", nullptr);
    if (index >= 0)
        NotifyMarkersChanged();
    return index;
}

void WaveEditorModel::SetMixerBlob(const void* blob, int size)
{
    if (!blob || size <= 0) {
        mixerBlob_.clear();
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(blob);
    mixerBlob_.assign(bytes, bytes + size);
}

void WaveEditorModel::PushUndo(unsigned textId)
{
    PushUndoRecord(&undo_, document_.get(), &markers_, selStart_, selEnd_, static_cast<DWORD>(channel_),
                   mixerBlob_.empty() ? nullptr : mixerBlob_.data(), static_cast<int>(mixerBlob_.size()),
                   automation_.get(), textId);
}

void WaveEditorModel::NotifyDocumentChanged(bool refit)
{
    cursor_ = std::clamp<std::int64_t>(cursor_, 0, GetLength());
    if (listener_)
        listener_->OnDocumentChanged(refit);
}

void WaveEditorModel::NotifyMarkersChanged()
{
    if (listener_)
        listener_->OnMarkersChanged();
}
