// Volume and pan automation of one editor: two lanes of breakpoints (lane 0
// volume, a linear gain 0.0 .. 2.0; lane 1 pan, 0.0 left .. 1.0 right), the
// cursor that walks a lane, and the process-wide clipboard of points. A lane
// mask has bit 0 for volume and bit 1 for pan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum AutomationLane : int {
    AUTOMATION_VOLUME = 0,
    AUTOMATION_PAN = 1,
};
inline constexpr int kAutomationLanes = 2;
// The value of a lane that has nothing to say.
inline constexpr float kNoAutomationValue = -100.0f;

struct AutomationData {
    float value = 1.0f;
    std::int64_t position = 0;
    std::int32_t selected = 0;
};

// Points of a lane are kept in ascending position. Indices past the last
// point are clamped to it; lane numbers other than 0 and 1 do nothing.
class CAutomationTrack {
public:
    CAutomationTrack() = default;

    int GetPointCount(int lane) const;
    // The range (both or neither out-pointer) and the lane's selected indices.
    void GetSelection(int lane, std::int64_t* rangeStart, std::int64_t* rangeEnd, int* first, int* last) const;
    int GetRevision(int lane) const;
    int GetLaneMask() const { return laneMask_; }

    // The last point at or before frame, the first point when frame precedes
    // all; index 0 and position 0 for an empty lane.
    std::int64_t FindPoint(int lane, int* index, std::int64_t frame) const;
    int GetPoint(int lane, int index, AutomationData* out) const;
    int SetPoint(int lane, int index, const AutomationData& point);
    int RemovePoint(int lane, int index);
    void InsertPoint(int lane, int index, const AutomationData& point);
    // Overwrites the point at index when it shares the position, else inserts
    // beside it; index should be FindPoint's for the new position.
    void PutPoint(int lane, int index, const AutomationData& point);

    void ClearSelection();
    void SelectRange(std::int64_t start, std::int64_t end, int laneMask);
    void SetRange(std::int64_t start, std::int64_t end, int laneMask, bool clearFirst);
    // Empties both lanes; revisions stay.
    void Clear();
    // Clear, then a copy of source (revisions advanced) when given.
    void CopyFrom(const CAutomationTrack* source);
    // Reads the automation stream; a lane never holds more points than the
    // stream delivered, whatever its count record says.
    void LoadStream(const void* bytes, std::size_t count);

    void MoveSelected(std::int64_t frameOffset, float valueDelta, bool keep, bool logarithmic);
    void CutSelected(bool toClipboard);
    void TrimToSelection();
    void CopySelected();
    void Paste(std::int64_t frame);

    bool operator==(const CAutomationTrack& other) const;

private:
    static bool ValidLane(int lane) { return lane == AUTOMATION_VOLUME || lane == AUTOMATION_PAN; }
    void ResetSelectionState();
    std::vector<AutomationData>* Lane(int lane) { return ValidLane(lane) ? &lanes_[lane] : nullptr; }
    const std::vector<AutomationData>* Lane(int lane) const { return ValidLane(lane) ? &lanes_[lane] : nullptr; }

    int firstSelected_[kAutomationLanes] = {-1, -1};
    int lastSelected_[kAutomationLanes] = {-1, -1};
    std::int64_t rangeStart_ = -1;
    std::int64_t rangeEnd_ = -1;
    int laneMask_ = 0;
    int revision_[kAutomationLanes] = {0, 0};
    std::vector<AutomationData> lanes_[kAutomationLanes];
};

class AutomationCursor {
public:
    void Init(int lane, CAutomationTrack* track)
    {
        lane_ = lane;
        track_ = track;
        index_ = 0;
    }
    int GetCount() const { return track_ ? track_->GetPointCount(lane_) : 0; }
    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    void Next();
    void Prev();
    std::int64_t Seek(std::int64_t frame);
    int Get(AutomationData* out, bool advance);
    void Set(const AutomationData& point, bool advance);
    void Remove();
    // Removes the points in first .. last (closed); 0 when none lies at or
    // after first.
    int RemoveRange(std::int64_t first, std::int64_t last);
    // The lane's value at frame, moving the index forward only;
    // kNoAutomationValue while nothing plays or for an empty lane.
    float ValueAt(std::int64_t frame);
    void Put(const AutomationData& point);
    void Insert(const AutomationData& point);
    void InsertMany(const AutomationData* points, int count);

private:
    int index_ = 0;
    int lane_ = AUTOMATION_VOLUME;
    CAutomationTrack* track_ = nullptr;
};

// What ValueAt asks before it answers; the application points it at its
// player-busy test. Unset, a value is always given.
using AutomationBusyProbe = bool (*)();
void SetAutomationBusyProbe(AutomationBusyProbe probe);

// The process-wide clipboard of points, used on the user-interface thread.
struct AutomationClipboard {
    std::vector<AutomationData> lanes[kAutomationLanes];
    void Append(int lane, const AutomationData& point);
    void Prepend(int lane, const AutomationData& point);
};
AutomationClipboard& GetAutomationClipboard();
void ClearAutomationClipboard();
bool AutomationClipboardHasPoints();
