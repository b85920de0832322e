// The view-state chunk "qwep": how a file was last viewed (zoom, first frame
// shown, cursor, beat grid), as key=value items each ended by a NUL byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CQVTWaveEditorProperty {
public:
    CQVTWaveEditorProperty() = default;
    virtual ~CQVTWaveEditorProperty() = default;

    // The image of the fields; the beat items only with a tempo.
    void BuildChunk();
    // A copy of chunk data to parse; nothing for null data or a size below 1.
    void SetData(const void* bytes, int size);
    // Replaces each field whose item holds a value; damage never fails it.
    void Parse();
    std::string GetValue(const char* key) const;

    const unsigned char* GetData() const { return data_.empty() ? nullptr : data_.data(); }
    int GetSize() const { return static_cast<int>(data_.size()); }

    double version = 1.0;
    double framesPerPixel = 0.0;
    std::int64_t startSample = 0;
    std::int64_t cursorSample = 0;
    // Read only, never written.
    std::int64_t markCursors[4] = {-1, -1, -1, -1};
    std::uint8_t beats = 0;
    std::uint16_t tempo = 0;
    std::int64_t beatStartSample = 0;

private:
    std::vector<unsigned char> data_;
};

// The file's first "qwep" chunk, parsed into the object; false when there is none.
bool ReadPropertyChunk(const char* path, CQVTWaveEditorProperty* property);
