// The progress displays of the import converters and the adapters that the
// decoding libraries call back. The shell's wait dialog and status-bar pane
// are reached through ImportProgressDisplays, which the application installs;
// without one a conversion runs with no display and cannot be cancelled.
#pragma once

#include "document/CompressedWaveConversion.h"
#include "win32/types.h"
#include "winui/WinUser.h"

#include <cstdint>
#include <memory>

// The cancellable wait dialog of the conversion now running.
class ImportWaitDialog {
public:
    virtual ~ImportWaitDialog() = default;
    virtual void SetPercentSafe(int percent) = 0;
    virtual void SetRange(int low, int high) = 0;
    // Moves the bar to done of total (and pumps messages).
    virtual void SetProgress(std::uint64_t done, std::uint64_t total) = 0;
    // Done of total with the bytes written and the time left.
    virtual void SetProgressWithTime(std::int64_t bytes, std::int64_t done, std::int64_t total) = 0;
    virtual bool IsCancelled() const = 0;
};

class ImportProgressDisplays {
public:
    virtual ~ImportProgressDisplays() = default;
    // A shown, cancellable wait dialog owned by owner.
    virtual std::unique_ptr<ImportWaitDialog> CreateWaitDialog(UINT captionId, UINT textId, HWND owner) = 0;
    virtual void BeginStatusProgressEx(int low, int high, UINT captionId) = 0;
    virtual void StepStatusProgress(int position) = 0;
    virtual void EndStatusProgress() = 0;
    virtual void PumpPendingMessages() = 0;
    // The modeless percent dialog of the file conversions (caption string
    // captionId; owner may be null); null when none is shown.
    virtual std::unique_ptr<ConvertProgress> CreatePercentDialog(UINT /*captionId*/, HWND /*owner*/)
    {
        return nullptr;
    }
};

// Returns the displays it replaces; null removes them.
ImportProgressDisplays* SetImportProgressDisplays(ImportProgressDisplays* displays);

// The wait dialog of the running conversion, null outside one.
ImportWaitDialog* GetImportWaitDialog();

// Lets the installed displays dispatch pending messages.
void PumpImportMessages();

// The installed displays' percent dialog, null without one.
std::unique_ptr<ConvertProgress> CreateImportPercentDialog(UINT captionId, HWND owner);

// Shows the progress of one conversion for its lifetime: with an owner the
// wait dialog (which GetImportWaitDialog then gives), else the status-bar
// pane when statusPane is set, else nothing.
class ImportProgressScope {
public:
    ImportProgressScope(HWND owner, UINT captionId, bool statusPane);
    ~ImportProgressScope();
    ImportProgressScope(const ImportProgressScope&) = delete;
    ImportProgressScope& operator=(const ImportProgressScope&) = delete;

    ImportWaitDialog* Dialog() const { return dialog_.get(); }
    // Status-bar position, when the pane is shown.
    void Step(int position) const;

private:
    std::unique_ptr<ImportWaitDialog> dialog_;
    bool statusPane_ = false;
};

// Adapters, each in the calling convention of its library.
// MP3 decoder: 0 stops.
int Mp3ProgressCallback(int percent, void* context);
// FLAC decoder (context: the ImportStatus int or null): 0 stops.
int DecodeProgressCallback(int percent, void* status);
// Ogg Vorbis decoder: nonzero stops.
int OggProgressCallback(int percent);
// Movie-audio extraction (context: the ImportStatus int or null): nonzero stops.
int ExtractProgressCallback(int percent, void* status);
