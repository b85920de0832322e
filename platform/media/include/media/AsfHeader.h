// The header object of an ASF (Windows Media) file: its attributes as the
// runtime's header interfaces present them (name, stream, typed value), the
// streams it declares and whether its content is encrypted. Only the content
// description objects are rebuilt on save; every other object is kept byte
// for byte.
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mediaplatform {

// The runtime's attribute data types.
enum WMT_ATTR_DATATYPE : int {
    WMT_TYPE_DWORD = 0,
    WMT_TYPE_STRING = 1,
    WMT_TYPE_BINARY = 2,
    WMT_TYPE_BOOL = 3,
    WMT_TYPE_QWORD = 4,
    WMT_TYPE_WORD = 5,
    WMT_TYPE_GUID = 6,
};

// Values as the runtime hands them out: texts UTF-16LE with their
// terminator, truth values 4 bytes, numbers little-endian.
struct AsfAttribute {
    std::string name;
    WORD stream = 0;
    WMT_ATTR_DATATYPE type = WMT_TYPE_STRING;
    std::vector<std::uint8_t> value;
    // Made from the header (duration, stream flags); never saved.
    bool derived = false;
};

class AsfHeader {
public:
    // Largest header accepted; real headers are a few kilobytes.
    static constexpr std::uint64_t kMaxHeaderBytes = 16u << 20;

    // False when the bytes do not begin with a whole, well-formed header object.
    bool Parse(const std::uint8_t* data, std::size_t size);
    bool ReadFile(const char* path);
    // Writes the header with the current attributes in front of the file's
    // data (which moves as the header grows or shrinks). False on failure,
    // which leaves the file as it was.
    bool SaveFile(const char* path) const;

    std::vector<AsfAttribute>& Attributes() { return attributes_; }
    const std::vector<AsfAttribute>& Attributes() const { return attributes_; }
    bool HasAudio() const { return hasAudio_; }
    bool HasVideo() const { return hasVideo_; }
    bool IsProtected() const { return protected_; }
    // Play duration less the preroll, 100-ns units.
    std::uint64_t DurationHns() const { return durationHns_; }

    // The header bytes with rebuilt content description objects.
    std::vector<std::uint8_t> Build() const;

private:
    bool ParseObjects(const std::uint8_t* data, std::size_t size, bool top);
    void AddDerived();

    std::vector<std::uint8_t> raw_;
    std::vector<AsfAttribute> attributes_;
    bool hasAudio_ = false;
    bool hasVideo_ = false;
    bool protected_ = false;
    std::uint64_t durationHns_ = 0;
};

// UTF-16LE bytes (with terminator) of a UTF-8 text and back.
std::vector<std::uint8_t> Utf16Value(const std::string& text);
std::string Utf8FromValue(const std::vector<std::uint8_t>& value);

}  // namespace mediaplatform
