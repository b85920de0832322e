// Audio held as segment lists, never as samples: copies of the segments that
// cover a range, with the markers that travel along, spliced back by a
// paste. Channel modes: 0 left list, 1 right list, 2 both.
#pragma once

#include "document/Markers.h"
#include "document/WaveDocument.h"

#include <cstdint>
#include <set>
#include <string>

class EditClipboard {
public:
    EditClipboard() = default;
    ~EditClipboard();
    EditClipboard(const EditClipboard&) = delete;
    EditClipboard& operator=(const EditClipboard&) = delete;

    // Frees both lists (sources released), length 0, markers deleted.
    void Clear();
    // Neither list holds a segment.
    bool IsEmpty() const { return !left_ && !right_; }
    // Exchanges the lists when both hold segments; false otherwise.
    bool SwapChannels();

    // Fills the clipboard with from .. to of the lists the mode names.
    // markers: prepared by the caller with CopyRangeRelative; taken only
    // with copyMarkers.
    bool Copy(const WaveDocument& document, const MarkInfoAry* markers, bool copyMarkers, std::int64_t from,
              std::int64_t to, int channelMode);
    bool CopyRange(const WaveDocument& document, const MarkInfoAry* markers, bool copyMarkers, std::int64_t from,
                   std::int64_t to, int channelMode);
    // Copy, then delete the range.
    bool Cut(WaveDocument& document, const MarkInfoAry* markers, bool copyMarkers, std::int64_t from,
             std::int64_t to, int channelMode);
    // Copy, then delete everything after and before the range.
    bool Trim(WaveDocument& document, const MarkInfoAry* markers, bool copyMarkers, std::int64_t from,
              std::int64_t to, int channelMode);
    // Inserts the clip at frame; a one-channel clip serves either channel.
    // With takeMarkers, outMarkers receive the clip's markers for the caller
    // to merge with InsertCopied.
    bool Paste(WaveDocument& document, MarkInfoAry* outMarkers, bool takeMarkers, std::int64_t frame,
               int channelMode);

    // Every clipped segment reading from reads to instead; the count changed.
    int RenameSource(const std::string& from, const std::string& to);
    void CollectSources(std::set<std::string>* paths) const;

    const WaveSegment* GetList(int channel) const { return channel == DOC_CHANNEL_LEFT ? left_ : right_; }
    DWORD GetRate() const { return rate_; }
    std::int64_t GetLength() const { return length_; }
    const MarkInfoAry& GetMarkers() const { return markers_; }

private:
    WaveSegment* left_ = nullptr;
    WaveSegment* right_ = nullptr;
    DWORD rate_ = 0;
    std::int64_t length_ = 0;
    MarkInfoAry markers_;
};

// The Delete command: removes from .. to of the lists the mode names.
bool DeleteDocumentRange(WaveDocument* document, std::int64_t from, std::int64_t to, int channelMode);
// The Erase command: silence in place of from .. to; the length stays.
bool EraseDocumentRange(WaveDocument* document, std::int64_t from, std::int64_t to, int channelMode);
