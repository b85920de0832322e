// The marker chunk "qwem": "Version=" and "Num=" items, then one "MkTag"
// entry per marker with big-endian binary fields. Version 1.01 keeps 32-bit
// positions and leaves chapters out; 2.02 keeps 64-bit positions, both texts
// and the picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/Markers.h"

class CQVTWaveEditorMarker {
public:
    CQVTWaveEditorMarker() = default;
    virtual ~CQVTWaveEditorMarker() = default;
    CQVTWaveEditorMarker(const CQVTWaveEditorMarker&) = delete;
    CQVTWaveEditorMarker& operator=(const CQVTWaveEditorMarker&) = delete;

    // The image of the markers: version 2.02 when full, else 1.01.
    void BuildChunk(bool full);
    // A copy of chunk data to parse; nothing for null data or a size below 1.
    void SetData(const void* bytes, int size);
    // Reads version, count and the markers; damage ends the scan, never fails it.
    void Parse();
    std::string GetValue(const char* key) const;

    const unsigned char* GetData() const { return data_.empty() ? nullptr : data_.data(); }
    int GetSize() const { return static_cast<int>(data_.size()); }

    double version = 1.01;
    // The "Num" value read (information only).
    std::int32_t count = 0;
    MarkInfoAry markers;

private:
    std::vector<unsigned char> data_;
};

// The image of these markers without copying them into a marker object.
std::vector<unsigned char> BuildMarkerChunkImage(const MarkInfoAry& markers, bool full);

// The file's first "qwem" chunk, parsed into the object; false when there is none.
bool ReadMarkerChunk(const char* path, CQVTWaveEditorMarker* marker);
