// The marker commands of a wave editor: adding plain, division and region
// markers, stepping from marker to marker, deleting one, and the plan of a
// division at markers.
#pragma once

#include "document/Markers.h"

#include <cstdint>

class WaveEditorModel;

// A marker at the cursor, or with bothEnds and a whole selection one at each
// end. False when nothing could be added.
bool CanAddMarkers(const WaveEditorModel& model, bool bothEnds);
bool AddMarkers(WaveEditorModel& model, bool bothEnds, bool whileRecording);
// As AddMarkers, with a division at the cursor or a region over the selection.
bool AddDivisionMarkers(WaveEditorModel& model, bool region, bool whileRecording);

enum class MarkerStep { First, Previous, Next, Last };
// Moves the cursor onto the marker (only without a selection); its index,
// -1 when there is none.
int GoToMarker(WaveEditorModel& model, MarkerStep step);

// Asks string 21149 first; false when refused or out of range.
bool DeleteMarkerAsked(WaveEditorModel& model, int index);

// Edit Marker's answer for the marker at index: at its own position the
// marker takes the name, texts, picture and kind; at another one it moves
// there. False when nothing changed: a bad index, or another marker at the
// new position (told, so that neither is lost).
bool ApplyMarkerEdit(WaveEditorModel& model, int index, const MarkInfo& edited);

enum DivisionChoice : int {
    DIVISION_NONE = 0,
    DIVISION_DIVIDE = 1,
    DIVISION_EXTRACT_REGIONS = 2,
};

struct DivisionPlan {
    MarkInfoAry divisions; // "D" at each accepted division
    MarkInfoAry regions;   // "S" and "E" in pairs
    int parts = 1;
    int regionCount = 0;
    // Part i of a division as a frame range.
    bool PartRange(int index, std::int64_t length, std::int64_t* from, std::int64_t* to) const;
    bool RegionRange(int index, std::int64_t* from, std::int64_t* to) const;
};

// Walks the markers; both kinds present ask string 21173 (Yes divide, No
// extract, Cancel none).
int CollectDivisionPoints(const MarkInfoAry& markers, std::int64_t length, DivisionPlan* plan);
