// Flattening a frame range of a document (a pair of segment lists) into one
// new PCM wave file in the document's format, optionally through a constant
// gain or a fade curve, with the document's LIST INFO items, view-state and
// marker chunks and loop information.
#pragma once

#include "document/InfoListChunk.h"

#include "VxWaveCore/ChunkFile.h"

#include <atomic>
#include <cstdint>
#include <vector>

class ACID_WaveInfo;
class MarkInfoAry;
class WaveDocument;

inline constexpr unsigned kLowWorkSpaceMessageId = 21316;
inline constexpr unsigned kProcessingMessageId = 20401;
inline constexpr unsigned kSavingAudioFileMessageId = 20402;

// What the edit window and its frame show of the document being written.
struct DocumentViewState {
    double framesPerPixel = 0.0;
    std::int64_t firstVisibleFrame = 0;
    std::int64_t cursorFrame = 0;
    // The beat grid goes into the view-state chunk only with a tempo.
    std::uint8_t beats = 0;
    std::uint16_t tempo = 0;
    std::int64_t beatStart = 0;
};

// The window side of a write: the work-drive check, the progress display
// and the save-progress dialog. Every hook has a quiet default.
class DocumentWriterHost {
public:
    virtual ~DocumentWriterHost() = default;
    // True when the work drive holds bytes more; otherwise tells the user
    // (string 21316) and answers false. The default only checks.
    virtual bool CheckWorkSpaceForWrite(std::int64_t bytes);
    virtual void BeginProgress(unsigned /*captionId*/, std::int64_t /*total*/) {}
    virtual void SetProgressPos(std::int64_t /*position*/) {}
    virtual void EndProgress() {}
    // The modeless dialog with its Cancel button, which sets the cancel flag;
    // messageId 0 leaves its message as it is.
    virtual void ShowProgressDialog(unsigned /*messageId*/) {}
    virtual void PumpProgressDialog() {}
    virtual void DestroyProgressDialog() {}
};

struct DocumentWriteSource {
    const WaveDocument* document = nullptr;
    CWaveInfoText tags;
    DocumentViewState view;
    const MarkInfoAry* markers = nullptr; // null: no markers
    const ACID_WaveInfo* acid = nullptr;  // null: no loop information
    std::atomic<int>* cancel = nullptr;   // the edit window's cancel flag
    DocumentWriterHost* host = nullptr;   // null: the quiet defaults
    // The multi-format writer's kind (QVTAMFIO_*); the chunks go into wave
    // output only, and rf64 makes wave output RF64.
    int outputKind = 0;
    bool rf64 = false;
    // Out, when given: the system's error code of a write or create that
    // failed (ERROR_DISK_FULL for a full disk), else left as it is.
    DWORD* writeError = nullptr;
};

// Free bytes on the work folder's file system beyond the disk margin.
bool WorkDriveHasRoomFor(std::int64_t bytes);

enum FlattenResult : int {
    FLATTEN_CANCELLED = -1,
    FLATTEN_FAILED = 0,
    FLATTEN_WRITTEN = 1,
};

// gain: percent (100 leaves samples as they are), used when curveExponent is
// 0; otherwise a fade in (fadeOut 0) or out along x^(1/curveExponent),
// between startLevel and endLevel (percent; both -1 for 0 .. 100).
// Returns 1 written; 0 failed (no file left: too little work space, a write
// error, or a source that could not be read); -1 cancelled (no file left).
int FlattenDocumentToFile(const DocumentWriteSource& source, const char* path, std::int64_t from, std::int64_t to,
                          double gain, double curveExponent, int fadeOut, int mode64, int startLevel, int endLevel,
                          int showDialog, int showMessage);

// The LIST INFO items and the private chunks ("qwep", then "qwem" in version
// 2.02 when mode64 is set, else 1.01) of the source, up to the capacities;
// their bytes go into images, which must outlive the entries.
void BuildInfoListEntries(const DocumentWriteSource& source, int infoCapacity, QVTFILECHUNKINFO* info, int* infoCount,
                          int privateCapacity, QVTFILECHUNKINFO* privateChunks, int* privateCount, int mode64,
                          std::vector<ChunkImage>* images);
// The 24-byte "acid" entry when the source has loop information; 0 otherwise.
int BuildAcidChunkEntry(const DocumentWriteSource& source, QVTFILECHUNKINFO* entry, std::vector<ChunkImage>* images);
