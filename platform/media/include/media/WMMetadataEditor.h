// The runtime's metadata editor over one ASF file: the header attributes by
// name or per-stream index, as its header-info interfaces give them, and the
// protection property of its DRM editor. Changes reach the file on Flush.
#pragma once

#include "media/AsfHeader.h"
#include "media/MediaResults.h"

#include <string>
#include <vector>

namespace mediaplatform {

constexpr DWORD kWMAccessRead = 0x80000000u;
constexpr DWORD kWMAccessWrite = 0x40000000u;

class WMMetadataEditor {
public:
    WMMetadataEditor() = default;
    WMMetadataEditor(const WMMetadataEditor&) = delete;
    WMMetadataEditor& operator=(const WMMetadataEditor&) = delete;

    // E_INVALIDARG without a path; E_FAIL when the file holds no ASF header.
    HRESULT OpenEx(const char* path, DWORD access, DWORD sharing);
    // Writes the changed header; NS_E_FILE_WRITE when that fails.
    HRESULT Flush();
    HRESULT Close();

    // With a null value only the length is reported. The stream number in
    // and out; NS_E_ATTRIBUTE_NOT_FOUND when absent, E_INVALIDARG when the
    // value does not fit.
    HRESULT GetAttributeByName(WORD* stream, const char* name, WMT_ATTR_DATATYPE* type, BYTE* value,
                               WORD* length) const;
    HRESULT GetAttributeIndices(WORD stream, const char* name, std::vector<WORD>& indices) const;
    HRESULT GetAttributeType(WORD stream, WORD index, WMT_ATTR_DATATYPE* type) const;
    HRESULT GetAttributeName(WORD stream, WORD index, std::string& name) const;
    HRESULT AddAttribute(WORD stream, const char* name, WORD* index, WMT_ATTR_DATATYPE type, const BYTE* value,
                         DWORD length);
    HRESULT ModifyAttribute(WORD stream, WORD index, WMT_ATTR_DATATYPE type, const BYTE* value, DWORD length);
    HRESULT DeleteAttribute(WORD stream, WORD index);

    // "IsDRM": a truth value, set when the header holds an encryption object.
    HRESULT GetDRMProperty(const char* name, WMT_ATTR_DATATYPE* type, BYTE* value, WORD* length) const;

private:
    AsfAttribute* Find(WORD stream, WORD index);
    const AsfAttribute* Find(WORD stream, WORD index) const;

    AsfHeader header_;
    std::string path_;
    bool open_ = false;
    bool writable_ = false;
    bool changed_ = false;
};

}  // namespace mediaplatform
