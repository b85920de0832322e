#include "document/WaveUndo.h"

#include "DocumentStrings.h"
#include "document/AutomationPlayer.h"

#include <algorithm>
#include <cstring>

namespace {

void (*g_historyRefresh)() = nullptr;

constexpr std::size_t kDescriptionChars = 255;

// The text after the last single newline; a doubled newline is passed over.
std::string DescriptionFormat(const std::string& loaded)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (loaded[i] != '\n')
            continue;
        if (i + 1 < loaded.size() && loaded[i + 1] == '\n') {
            ++i;
            continue;
        }
        start = i + 1;
    }
    return loaded.substr(start);
}

void Step(WaveUndoStack* stack, UndoSide from, WaveDocument* document, MarkInfoAry* markers,
          std::int64_t* selectionStart, std::int64_t* selectionEnd, DWORD* channelSelection, const void* currentBlob,
          int currentBlobSize, const void** outBlob, int* outBlobSize, CAutomationTrack* automation, int extraSteps)
{
    if (!stack || !document || !markers || !stack->Top(from))
        return;
    const UndoSide to = from == UndoSide::Undo ? UndoSide::Redo : UndoSide::Undo;
    stack->SetMixerBlob(currentBlob, currentBlobSize);
    for (int n = 0; n <= extraSteps; ++n) {
        std::unique_ptr<UndoRecord> record = stack->TakeTop(from);
        if (!record)
            break;
        // A step moves the segment lists between the document and the two
        // stacks and links only the chunks they do not share; it copies none.
        const std::vector<unsigned char> blob = stack->MixerBlob();
        auto current = std::make_unique<UndoRecord>(
            *document, document->GetLength(), document->GetRate(), document->GetBits(), document->GetChannels(),
            selectionStart ? *selectionStart : -1, selectionEnd ? *selectionEnd : -1,
            channelSelection ? *channelSelection : 0, blob.empty() ? nullptr : blob.data(),
            static_cast<int>(blob.size()), record->textId, record->description.c_str(), automation);
        current->markers.CopyFrom(*markers);
        current->left = document->SwapSegments(DOC_CHANNEL_LEFT, std::move(record->left));
        current->right = document->SwapSegments(DOC_CHANNEL_RIGHT, std::move(record->right));
        stack->PushRecord(to, std::move(current));

        document->SetFormat(record->path.c_str(), record->rate, static_cast<WORD>(record->bits),
                            static_cast<WORD>(record->channels));
        if (selectionStart)
            *selectionStart = record->selectionStart;
        if (selectionEnd)
            *selectionEnd = record->selectionEnd;
        if (channelSelection)
            *channelSelection = record->channelSelection;
        document->SetLength(record->length);
        markers->CopyFrom(record->markers);
        stack->SetMixerBlob(record->mixerBlob.empty() ? nullptr : record->mixerBlob.data(),
                            static_cast<int>(record->mixerBlob.size()));
        if (automation) {
            AutomationEditGuard guard(automation);
            automation->CopyFrom(record->automation.get());
        }
    }
    if (outBlob)
        *outBlob = stack->MixerBlob().empty() ? nullptr : stack->MixerBlob().data();
    if (outBlobSize)
        *outBlobSize = static_cast<int>(stack->MixerBlob().size());
}

} // namespace

UndoRecord::UndoRecord(const WaveDocument& document, std::int64_t length, DWORD rate, WORD bits, WORD channels,
                       std::int64_t selectionStart, std::int64_t selectionEnd, DWORD channelSelection,
                       const void* mixerBlob, int blobSize, unsigned textId, const char* description,
                       const CAutomationTrack* automation)
    : path(document.GetPath()), length(length), rate(rate), bits(static_cast<std::int16_t>(bits)),
      channels(static_cast<std::int16_t>(channels)), selectionStart(selectionStart), selectionEnd(selectionEnd),
      channelSelection(channelSelection), textId(textId), description(description ? description : "Error")
{
    if (mixerBlob && blobSize > 0) {
        const auto* bytes = static_cast<const unsigned char*>(mixerBlob);
        this->mixerBlob.assign(bytes, bytes + blobSize);
    }
    if (automation) {
        this->automation = std::make_unique<CAutomationTrack>();
        this->automation->CopyFrom(automation);
    }
}

UndoRecord::~UndoRecord() = default;

void WaveUndoStack::Clear()
{
    undo_.clear();
    redo_.clear();
    savedCount_ = 1;
}

void WaveUndoStack::NoteNewEdit(int undoCountBefore)
{
    if (undoCountBefore == 0)
        savedCount_ = 1; // the base record of an open or a new document
    else if (undoCountBefore < savedCount_)
        savedCount_ = -1; // the saved state was on the redo stack, now gone
    else if (undoCountBefore >= kMaxUndoRecords && --savedCount_ < 1)
        savedCount_ = -1;
}

void WaveUndoStack::CollectSources(std::set<std::string>* paths) const
{
    for (const auto* stack : {&undo_, &redo_})
        for (const std::unique_ptr<UndoRecord>& record : *stack) {
            record->left.CollectSources(paths);
            record->right.CollectSources(paths);
        }
}

int WaveUndoStack::RenameSource(const std::string& from, const std::string& to)
{
    int count = 0;
    for (auto* stack : {&undo_, &redo_})
        for (const std::unique_ptr<UndoRecord>& record : *stack)
            count += record->left.RenameSource(from, to) + record->right.RenameSource(from, to);
    return count;
}

int WaveUndoStack::CopyText(const std::deque<std::unique_ptr<UndoRecord>>& stack, int index, char* text,
                            int capacity)
{
    if (!text || capacity <= 0)
        return 0;
    text[0] = '\0';
    if (index < 0 || index >= static_cast<int>(stack.size()))
        return 0;
    const std::string& description = stack[static_cast<std::size_t>(index)]->description;
    const std::size_t n = std::min(description.size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(text, description.data(), n);
    text[n] = '\0';
    return static_cast<int>(n);
}

int WaveUndoStack::GetUndoText(int index, char* text, int capacity) const
{
    return CopyText(undo_, index, text, capacity);
}

int WaveUndoStack::GetRedoText(int index, char* text, int capacity) const
{
    return CopyText(redo_, index, text, capacity);
}

void WaveUndoStack::PushSnapshot(const WaveDocument& document, const MarkInfoAry& markers, UndoSide side,
                                 std::int64_t selectionStart, std::int64_t selectionEnd, DWORD channelSelection,
                                 const void* mixerBlob, int blobSize, unsigned textId, const char* description,
                                 const CAutomationTrack* automation)
{
    auto record = std::make_unique<UndoRecord>(document, document.GetLength(), document.GetRate(),
                                               document.GetBits(), document.GetChannels(), selectionStart,
                                               selectionEnd, channelSelection, mixerBlob, blobSize, textId,
                                               description, automation);
    record->markers.CopyFrom(markers);
    record->left = document.Segments(DOC_CHANNEL_LEFT);
    record->right = document.Segments(DOC_CHANNEL_RIGHT);
    PushRecord(side, std::move(record));
}

void WaveUndoStack::PushRecord(UndoSide side, std::unique_ptr<UndoRecord> record)
{
    auto& stack = Stack(side);
    if (static_cast<int>(stack.size()) >= kMaxUndoRecords)
        stack.pop_back();
    stack.push_front(std::move(record));
}

std::unique_ptr<UndoRecord> WaveUndoStack::TakeTop(UndoSide side)
{
    auto& stack = Stack(side);
    if (stack.empty())
        return nullptr;
    std::unique_ptr<UndoRecord> top = std::move(stack.front());
    stack.pop_front();
    return top;
}

const UndoRecord* WaveUndoStack::Top(UndoSide side) const
{
    const auto& stack = Stack(side);
    return stack.empty() ? nullptr : stack.front().get();
}

void WaveUndoStack::PopTop(UndoSide side)
{
    auto& stack = Stack(side);
    if (!stack.empty())
        stack.pop_front();
}

void WaveUndoStack::SetMixerBlob(const void* blob, int size)
{
    if (!blob || size <= 0) {
        mixerBlob_.clear();
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(blob);
    mixerBlob_.assign(bytes, bytes + size);
}

std::string MakeUndoDescription(unsigned textId, va_list args)
{
    if (textId == 0)
        return "Error";
    std::string loaded = LoadEnglishString(textId);
    if (loaded.size() > kDescriptionChars)
        loaded.resize(kDescriptionChars);
    return FormatText(DescriptionFormat(loaded), kDescriptionChars, args);
}

void SetUndoHistoryRefresh(void (*refresh)())
{
    g_historyRefresh = refresh;
}

void PushUndoRecord(WaveUndoStack* stack, const WaveDocument* document, const MarkInfoAry* markers,
                    std::int64_t selectionStart, std::int64_t selectionEnd, DWORD channelSelection,
                    const void* mixerBlob, int blobSize, const CAutomationTrack* automation, unsigned textId, ...)
{
    if (!stack || !document)
        return;
    va_list args;
    va_start(args, textId);
    const std::string description = MakeUndoDescription(textId, args);
    va_end(args);
    const MarkInfoAry none;
    const int before = stack->GetUndoCount();
    stack->PushSnapshot(*document, markers ? *markers : none, UndoSide::Undo, selectionStart, selectionEnd,
                        channelSelection, mixerBlob, blobSize, textId, description.c_str(), automation);
    stack->ClearRedo();
    stack->NoteNewEdit(before);
    if (g_historyRefresh)
        g_historyRefresh();
}

void RestoreSnapshot(WaveUndoStack* stack, WaveDocument* document, MarkInfoAry* markers, const UndoRecord* record,
                     std::int64_t* selectionStart, std::int64_t* selectionEnd, DWORD* channelSelection)
{
    if (!document || !record)
        return;
    document->SwapSegments(DOC_CHANNEL_LEFT, record->left);
    document->SwapSegments(DOC_CHANNEL_RIGHT, record->right);
    document->SetFormat(record->path.c_str(), record->rate, static_cast<WORD>(record->bits),
                        static_cast<WORD>(record->channels));
    if (selectionStart)
        *selectionStart = record->selectionStart;
    if (selectionEnd)
        *selectionEnd = record->selectionEnd;
    if (channelSelection)
        *channelSelection = record->channelSelection;
    document->SetLength(record->length);
    if (markers)
        markers->CopyFrom(record->markers);
    if (stack)
        stack->SetMixerBlob(record->mixerBlob.empty() ? nullptr : record->mixerBlob.data(),
                            static_cast<int>(record->mixerBlob.size()));
}

void UndoStep(WaveUndoStack* stack, WaveDocument* document, MarkInfoAry* markers, std::int64_t* selectionStart,
              std::int64_t* selectionEnd, DWORD* channelSelection, const void* currentBlob, int currentBlobSize,
              const void** outBlob, int* outBlobSize, CAutomationTrack* automation, int extraSteps)
{
    Step(stack, UndoSide::Undo, document, markers, selectionStart, selectionEnd, channelSelection, currentBlob,
         currentBlobSize, outBlob, outBlobSize, automation, extraSteps);
}

void RedoStep(WaveUndoStack* stack, WaveDocument* document, MarkInfoAry* markers, std::int64_t* selectionStart,
              std::int64_t* selectionEnd, DWORD* channelSelection, const void* currentBlob, int currentBlobSize,
              const void** outBlob, int* outBlobSize, CAutomationTrack* automation, int extraSteps)
{
    Step(stack, UndoSide::Redo, document, markers, selectionStart, selectionEnd, channelSelection, currentBlob,
         currentBlobSize, outBlob, outBlobSize, automation, extraSteps);
}
