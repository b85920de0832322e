// A dialog's preview: a range of a document played on the output device
// through the audio controller, until stopped, the dialog closes or the
// controller reports its end.
#pragma once

#include "playback/OperationRequest.h"

#include <cstdint>

class CWnd;
class WaveDocument;

struct PreviewRequest {
    WaveDocument* document = nullptr;
    // A file played instead of a document, in its own format.
    const char* sourceFile = nullptr;
    const WAVEFORMATEX* sourceFormat = nullptr;
    std::int64_t start = 0;
    std::int64_t end = INT64_MAX;
    DWORD levels = kUnityLevels;
    const WaveOverlayPair* overlay = nullptr;
    std::int32_t overlayOffset = 0;
    DWORD overlayLevels = 0;
    std::int32_t overlayChannel = 0;
    std::int32_t loopCount = 1; // 0: the range repeats until stopped
};

class DialogPreview {
public:
    ~DialogPreview() { Stop(); }

    // True when it plays; a refusal is told with the controller's text.
    bool Start(CWnd* owner, const PreviewRequest& request);
    // Stops what this preview started (input monitoring starts again).
    void Stop();
    // The controller's end message (its lParam) reached the owner; true
    // when it ended this preview.
    bool Ended(LPARAM serial);
    bool Running() const { return running_; }

private:
    bool running_ = false;
};
