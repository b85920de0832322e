#include "media/WMMetadataEditor.h"

#include <cstring>

namespace mediaplatform {

namespace {

HRESULT CopyOut(const std::vector<std::uint8_t>& v, WMT_ATTR_DATATYPE t, WMT_ATTR_DATATYPE* type, BYTE* value,
                WORD* length)
{
    if (!length || v.size() > 0xFFFF)
        return E_INVALIDARG;
    if (type)
        *type = t;
    if (value) {
        if (*length < v.size())
            return E_INVALIDARG;
        std::memcpy(value, v.data(), v.size());
    }
    *length = static_cast<WORD>(v.size());
    return S_OK;
}

bool ValidWidth(WMT_ATTR_DATATYPE type, DWORD length)
{
    switch (type) {
    case WMT_TYPE_DWORD:
    case WMT_TYPE_BOOL:
        return length == 4;
    case WMT_TYPE_QWORD:
        return length == 8;
    case WMT_TYPE_WORD:
        return length == 2;
    case WMT_TYPE_GUID:
        return length == 16;
    case WMT_TYPE_STRING:
        return length >= 2 && length % 2 == 0;
    default:
        return length <= 0xFFFF;
    }
}

}  // namespace

HRESULT WMMetadataEditor::OpenEx(const char* path, DWORD access, DWORD)
{
    if (!path || !*path)
        return E_INVALIDARG;
    if (open_)
        return E_UNEXPECTED;
    if (!header_.ReadFile(path))
        return E_FAIL;
    path_ = path;
    open_ = true;
    writable_ = (access & kWMAccessWrite) != 0;
    changed_ = false;
    return S_OK;
}

HRESULT WMMetadataEditor::Flush()
{
    if (!open_)
        return E_UNEXPECTED;
    if (!changed_)
        return S_OK;
    if (!header_.SaveFile(path_.c_str()))
        return NS_E_FILE_WRITE;
    // Offsets of the data moved with the header: read it again.
    changed_ = false;
    return header_.ReadFile(path_.c_str()) ? S_OK : E_FAIL;
}

HRESULT WMMetadataEditor::Close()
{
    if (!open_)
        return E_UNEXPECTED;
    open_ = false;
    changed_ = false;
    header_ = AsfHeader{};
    return S_OK;
}

const AsfAttribute* WMMetadataEditor::Find(WORD stream, WORD index) const
{
    WORD at = 0;
    for (const AsfAttribute& a : header_.Attributes())
        if (a.stream == stream && at++ == index)
            return &a;
    return nullptr;
}

AsfAttribute* WMMetadataEditor::Find(WORD stream, WORD index)
{
    return const_cast<AsfAttribute*>(static_cast<const WMMetadataEditor*>(this)->Find(stream, index));
}

HRESULT WMMetadataEditor::GetAttributeByName(WORD* stream, const char* name, WMT_ATTR_DATATYPE* type, BYTE* value,
                                             WORD* length) const
{
    if (!open_)
        return E_UNEXPECTED;
    if (!stream || !name)
        return E_INVALIDARG;
    for (const AsfAttribute& a : header_.Attributes())
        if (a.stream == *stream && a.name == name)
            return CopyOut(a.value, a.type, type, value, length);
    return NS_E_ATTRIBUTE_NOT_FOUND;
}

HRESULT WMMetadataEditor::GetAttributeIndices(WORD stream, const char* name, std::vector<WORD>& indices) const
{
    indices.clear();
    if (!open_)
        return E_UNEXPECTED;
    WORD at = 0;
    for (const AsfAttribute& a : header_.Attributes()) {
        if (a.stream != stream)
            continue;
        if (!name || a.name == name)
            indices.push_back(at);
        ++at;
    }
    return S_OK;
}

HRESULT WMMetadataEditor::GetAttributeType(WORD stream, WORD index, WMT_ATTR_DATATYPE* type) const
{
    const AsfAttribute* a = open_ ? Find(stream, index) : nullptr;
    if (!a || !type)
        return E_INVALIDARG;
    *type = a->type;
    return S_OK;
}

HRESULT WMMetadataEditor::GetAttributeName(WORD stream, WORD index, std::string& name) const
{
    const AsfAttribute* a = open_ ? Find(stream, index) : nullptr;
    if (!a)
        return E_INVALIDARG;
    name = a->name;
    return S_OK;
}

HRESULT WMMetadataEditor::AddAttribute(WORD stream, const char* name, WORD* index, WMT_ATTR_DATATYPE type,
                                       const BYTE* value, DWORD length)
{
    if (!open_ || !writable_)
        return E_UNEXPECTED;
    if (!name || !*name || (!value && length) || !ValidWidth(type, length))
        return E_INVALIDARG;
    auto& list = header_.Attributes();
    AsfAttribute a{name, stream, type, std::vector<std::uint8_t>(value, value + length)};
    // Derived attributes stay last, so stored ones keep their indices.
    auto at = list.begin();
    while (at != list.end() && !at->derived)
        ++at;
    list.insert(at, std::move(a));
    if (index) {
        std::vector<WORD> same;
        GetAttributeIndices(stream, name, same);
        *index = same.empty() ? 0 : same.back();
    }
    changed_ = true;
    return S_OK;
}

HRESULT WMMetadataEditor::ModifyAttribute(WORD stream, WORD index, WMT_ATTR_DATATYPE type, const BYTE* value,
                                          DWORD length)
{
    if (!open_ || !writable_)
        return E_UNEXPECTED;
    AsfAttribute* a = Find(stream, index);
    if (!a || a->derived || (!value && length) || !ValidWidth(type, length))
        return E_INVALIDARG;
    a->type = type;
    a->value.assign(value, value + length);
    changed_ = true;
    return S_OK;
}

HRESULT WMMetadataEditor::DeleteAttribute(WORD stream, WORD index)
{
    if (!open_ || !writable_)
        return E_UNEXPECTED;
    auto& list = header_.Attributes();
    const AsfAttribute* a = Find(stream, index);
    if (!a || a->derived)
        return E_INVALIDARG;
    list.erase(list.begin() + (a - list.data()));
    changed_ = true;
    return S_OK;
}

HRESULT WMMetadataEditor::GetDRMProperty(const char* name, WMT_ATTR_DATATYPE* type, BYTE* value, WORD* length) const
{
    if (!open_)
        return E_UNEXPECTED;
    if (!name || std::strcmp(name, "IsDRM") != 0)
        return NS_E_ATTRIBUTE_NOT_FOUND;
    std::vector<std::uint8_t> v(4, 0);
    v[0] = header_.IsProtected() ? 1 : 0;
    return CopyOut(v, WMT_TYPE_BOOL, type, value, length);
}

}  // namespace mediaplatform
