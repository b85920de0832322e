// A document's markers: records kept in ascending frame order, the array
// that owns them, and the edits that move markers along with the audio.
#pragma once

#include "document/MarkerImageRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum MarkType : std::int32_t {
    MARK_GENERIC = 0,
    MARK_DIVISION = 1,
    MARK_REGION_START = 2,
    MARK_REGION_END = 3,
    MARK_CHAPTER = 4,
};

enum MarkState : std::uint32_t {
    MARKSTATE_NORMAL = 0,
    // Left in place by ShiftFrom with skip pinned set.
    MARKSTATE_PINNED = 1,
    // Taken along by a copy; InsertCopied adds only these.
    MARKSTATE_COPIED = 2,
};

struct MarkInfo {
    std::int64_t position = 0;
    std::string name;
    std::int32_t type = MARK_GENERIC;
    std::uint32_t state = MARKSTATE_NORMAL;
    std::string firstText;  // a chapter's URL title
    std::string secondText; // a chapter's URL
    CMarkerImageRef picture;
};

// The string-table id of a marker type's name in the marker list; 0 for a
// generic marker (shown without a name) and for unknown types.
unsigned MarkTypeNameId(std::int32_t type);

// Indexes are 0-based; an index outside 0 .. count - 1 makes an operation do
// nothing and answer false (or -1 where it answers an index).
class MarkInfoAry {
public:
    MarkInfoAry() = default;
    ~MarkInfoAry() = default;
    MarkInfoAry(const MarkInfoAry&) = delete;
    MarkInfoAry& operator=(const MarkInfoAry&) = delete;
    MarkInfoAry(MarkInfoAry&&) = default;
    MarkInfoAry& operator=(MarkInfoAry&&) = default;

    int GetCount() const { return static_cast<int>(marks_.size()); }
    bool IsEmpty() const { return marks_.empty(); }
    // The marker itself, null for a bad index.
    const MarkInfo* At(int index) const;

    // Index of the first marker after position (count when none); -1 when
    // refuseDuplicate is set and a marker sits exactly at position.
    int FindInsertIndex(std::int64_t position, bool refuseDuplicate) const;
    // Index of the last marker before position; -1 when none.
    int FindPrevIndex(std::int64_t position) const;

    // Sorted insert; the picture is shared. The new index, or -1 (nothing
    // added) when a marker already sits at position.
    int Add(std::int64_t position, const std::string& name, std::int32_t type, std::uint32_t state,
            const std::string& firstText, const std::string& secondText, const CMarkerImageRef* picture);
    // Appends without sorting (state 0, empty texts), for input already in order.
    int AppendUnsorted(std::int64_t position, const std::string& name, std::int32_t type);
    // Removes the marker at index, then adds the record's fields; index
    // becomes the new index (-1 when the new position was taken).
    bool Replace(int* index, const MarkInfo& record);
    bool RemoveAt(int index);
    void RemoveAll();

    // Deletes markers with first <= position <= last and moves later ones
    // down by last - first + 1; nothing when last < first.
    void DeleteRange(std::int64_t first, std::int64_t last);
    // Adds offset to every marker at or after position; with skipPinned,
    // pinned markers stay.
    void ShiftFrom(std::int64_t position, std::int64_t offset, bool skipPinned);
    // Stretches the range a .. b to a .. c: markers inside move in proportion
    // (halves rounded up, never beyond c), markers after b by c - b.
    void RemapRange(std::int64_t a, std::int64_t b, std::int64_t c);
    void ClearStates();

    bool SetName(int index, const std::string& name);
    bool SetType(int index, std::int32_t type);
    // A null text is stored empty.
    bool SetTexts(int index, const char* firstText, const char* secondText);
    bool SetPicture(int index, const CMarkerImageRef& picture);

    // A full copy (texts, shared picture) into out when out is given.
    bool GetAt(int index, MarkInfo* out) const;
    bool GetFirst(MarkInfo* out) const;
    bool GetLast(MarkInfo* out, int* index) const;
    bool GetNextAfter(std::int64_t position, MarkInfo* out, int* index) const;
    bool GetPrevBefore(std::int64_t position, MarkInfo* out, int* index) const;

    // Replaces every marker by copies of other's (added one by one).
    MarkInfoAry& CopyFrom(const MarkInfoAry& other);
    // Empties out, then appends copies of the markers with
    // first <= position <= last, positions relative to first, in state copied.
    void CopyRangeRelative(std::int64_t first, std::int64_t last, MarkInfoAry* out) const;
    // Opens a gap of length at position, then adds source's copied markers
    // at position + their position (state 0); nothing for a negative length.
    void InsertCopied(std::int64_t position, std::int64_t length, const MarkInfoAry& source);

private:
    std::vector<std::unique_ptr<MarkInfo>> marks_;
};
