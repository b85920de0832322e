// What the marker list uses of other subsystems: the marker edit dialog and
// the transport shortcut test of the editing dialogs, and the picture pane
// of the transport bar's controls. Each stands in until its subsystem exists.
#pragma once

#include "document/Markers.h"
#include "winui/afxwin.h"

#include <cstdint>
#include <string>

// What the marker edit dialog is opened with and, after OK, what it holds.
struct MarkerEditRequest {
    UINT captionId = 0;
    UINT helpContext = 0;
    // Only the fields every marker may share (kind, texts, picture) are offered.
    BOOL multiMarker = FALSE;
    MarkInfo marker;
    std::int64_t documentLength = 0;
    int sampleRate = 44100;
};

// The marker edit dialog (template 180), modal under the owner; TRUE on OK.
// Stands in until the editing dialogs exist: there is no dialog, so every
// request is cancelled and no marker changes.
BOOL RunMarkerEditDialog(MarkerEditRequest& request, CWnd* owner);

// TRUE for a key message of the configured transport shortcuts. Stands in
// until the shortcut dialogs exist: there are none, so no key is one.
BOOL IsTransportShortcutKeyMessage(const MSG* msg);

// The picture pane that shows a chapter marker's picture. Stands in until
// the transport bar's picture control exists: it keeps the bytes it is
// given and paints an empty framed pane.
class CQVTMultiImageFormatStatic : public CStatic {
public:
    void SetImageData(const unsigned char* data, std::size_t size)
    {
        image_.assign(data, data + size);
    }
    void ClearImage() { image_.clear(); }
    std::size_t GetImageSize() const { return image_.size(); }

private:
    std::basic_string<unsigned char> image_;
};
