// The percent dialog of the file conversions, driven from their percent
// callbacks.
#pragma once

#include "document/AudioFiles.h"
#include "document/CompressedWaveConversion.h"

#include "winui/WinUser.h"

#include <memory>

namespace importwork {

// The application's main window, null when there is none.
HWND MainWindowHandle();

// Moves the dialog (when there is one) to each percent and passes it on to
// the caller's callback; a cancel in either stops the conversion.
class PercentDialogProgress {
public:
    PercentDialogProgress(std::unique_ptr<ConvertProgress> dialog, AudioFileProgress next, void* context);
    PercentDialogProgress(const PercentDialogProgress&) = delete;
    PercentDialogProgress& operator=(const PercentDialogProgress&) = delete;

    // In the AudioFileProgress convention, with this object as the context.
    static int Callback(int percent, void* self);

private:
    std::unique_ptr<ConvertProgress> dialog_;
    AudioFileProgress next_;
    void* context_;
    int shown_ = 0;
};

}  // namespace importwork
