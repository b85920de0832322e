#include "media/AsfHeader.h"

#include "AsfBytes.h"
#include "AsfGuids.h"

#include <cstring>

namespace mediaplatform {

namespace {

using asf::Le;

constexpr std::size_t kObjectHead = 24;
constexpr std::size_t kHeaderHead = 30;
const char* const kDescriptionNames[5] = {"Title", "Author", "Copyright", "Description", "Rating"};

std::string NameFrom(const std::uint8_t* p, std::size_t bytes)
{
    return Utf8FromValue(std::vector<std::uint8_t>(p, p + bytes));
}

// A text as the runtime hands it out: even length, terminated.
std::vector<std::uint8_t> TextValue(const std::uint8_t* p, std::size_t bytes)
{
    std::vector<std::uint8_t> v(p, p + (bytes & ~std::size_t{1}));
    if (v.size() < 2 || v[v.size() - 1] != 0 || v[v.size() - 2] != 0) {
        v.push_back(0);
        v.push_back(0);
    }
    return v;
}

// The stored type codes of the description and metadata objects (0 text,
// 1 bytes, 2 truth value, 3 DWORD, 4 QWORD, 5 WORD, 6 GUID) to the runtime's.
bool RuntimeType(std::uint64_t stored, WMT_ATTR_DATATYPE& type)
{
    static const WMT_ATTR_DATATYPE map[7] = {WMT_TYPE_STRING, WMT_TYPE_BINARY, WMT_TYPE_BOOL, WMT_TYPE_DWORD,
                                              WMT_TYPE_QWORD,  WMT_TYPE_WORD,   WMT_TYPE_GUID};
    if (stored > 6)
        return false;
    type = map[stored];
    return true;
}

int StoredType(WMT_ATTR_DATATYPE type)
{
    switch (type) {
    case WMT_TYPE_STRING:
        return 0;
    case WMT_TYPE_BOOL:
        return 2;
    case WMT_TYPE_DWORD:
        return 3;
    case WMT_TYPE_QWORD:
        return 4;
    case WMT_TYPE_WORD:
        return 5;
    default:
        return 1;
    }
}

bool MakeValue(WMT_ATTR_DATATYPE type, const std::uint8_t* p, std::size_t bytes, std::vector<std::uint8_t>& v)
{
    const std::size_t widths[7] = {4, 0, 0, 4, 8, 2, 16};
    if (type == WMT_TYPE_STRING) {
        v = TextValue(p, bytes);
        return true;
    }
    if (type == WMT_TYPE_BOOL) {
        // Stored in 2 or 4 bytes; handed out in 4.
        if (bytes != 2 && bytes != 4)
            return false;
        v.assign(4, 0);
        v[0] = Le(p, static_cast<int>(bytes)) != 0;
        return true;
    }
    if (widths[type] && bytes != widths[type])
        return false;
    v.assign(p, p + bytes);
    return true;
}

void PutObject(std::vector<std::uint8_t>& out, const asf::Guid& guid, const std::vector<std::uint8_t>& body)
{
    out.insert(out.end(), guid.bytes, guid.bytes + 16);
    asf::PutLe(out, body.size() + kObjectHead, 8);
    out.insert(out.end(), body.begin(), body.end());
}

bool IsDescriptionName(const std::string& name, int& slot)
{
    for (slot = 0; slot < 5; ++slot)
        if (name == kDescriptionNames[slot])
            return true;
    return false;
}

}  // namespace

bool AsfHeader::Parse(const std::uint8_t* data, std::size_t size)
{
    *this = AsfHeader{};
    if (size < kHeaderHead || !asf::kHeader.At(data))
        return false;
    const std::uint64_t bytes = Le(data + 16, 8);
    if (bytes < kHeaderHead || bytes > size || bytes > kMaxHeaderBytes)
        return false;
    raw_.assign(data, data + bytes);
    if (!ParseObjects(raw_.data() + kHeaderHead, bytes - kHeaderHead, true)) {
        *this = AsfHeader{};
        return false;
    }
    AddDerived();
    return true;
}

bool AsfHeader::ParseObjects(const std::uint8_t* p, std::size_t size, bool top)
{
    while (size >= kObjectHead) {
        const std::uint64_t bytes = Le(p + 16, 8);
        if (bytes < kObjectHead || bytes > size)
            return false;
        const std::uint8_t* body = p + kObjectHead;
        const std::size_t n = bytes - kObjectHead;
        if (asf::kFileProperties.At(p) && n >= 64) {
            const std::uint64_t play = Le(body + 40, 8);
            const std::uint64_t prerollHns = Le(body + 56, 8) * 10000;
            durationHns_ = play > prerollHns ? play - prerollHns : 0;
        } else if (asf::kStreamProperties.At(p) && n >= 16) {
            hasAudio_ |= asf::kAudioMedia.At(body);
            hasVideo_ |= asf::kVideoMedia.At(body);
        } else if (asf::kContentEncryption.At(p) || asf::kExtendedContentEncryption.At(p) ||
                   asf::kAdvancedContentEncryption.At(p)) {
            protected_ = true;
        } else if (asf::kContentDescription.At(p) && top) {
            if (n < 10)
                return false;
            std::size_t at = 10;
            for (int i = 0; i < 5; ++i) {
                const std::size_t len = Le(body + 2 * i, 2);
                if (len > n - at)
                    return false;
                if (len)
                    attributes_.push_back({kDescriptionNames[i], 0, WMT_TYPE_STRING, TextValue(body + at, len)});
                at += len;
            }
        } else if (asf::kExtendedContentDescription.At(p) && top) {
            if (n < 2)
                return false;
            std::size_t count = Le(body, 2);
            std::size_t at = 2;
            for (; count > 0; --count) {
                if (n - at < 2)
                    return false;
                const std::size_t nameLen = Le(body + at, 2);
                if (n - at - 2 < nameLen + 4)
                    return false;
                const std::string name = NameFrom(body + at + 2, nameLen);
                at += 2 + nameLen;
                const std::uint64_t stored = Le(body + at, 2);
                const std::size_t valueLen = Le(body + at + 2, 2);
                at += 4;
                if (n - at < valueLen)
                    return false;
                AsfAttribute a{name, 0, WMT_TYPE_STRING, {}};
                if (RuntimeType(stored, a.type) && MakeValue(a.type, body + at, valueLen, a.value))
                    attributes_.push_back(std::move(a));
                at += valueLen;
            }
        } else if (asf::kHeaderExtension.At(p) && top) {
            if (n < 22)
                return false;
            const std::size_t inner = Le(body + 18, 4);
            if (inner > n - 22 || !ParseObjects(body + 22, inner, false))
                return false;
        } else if (asf::kMetadata.At(p) && !top) {
            if (n < 2)
                return false;
            std::size_t count = Le(body, 2);
            std::size_t at = 2;
            for (; count > 0; --count) {
                if (n - at < 12)
                    return false;
                const auto stream = static_cast<WORD>(Le(body + at + 2, 2));
                const std::size_t nameLen = Le(body + at + 4, 2);
                const std::uint64_t stored = Le(body + at + 6, 2);
                const std::uint64_t valueLen = Le(body + at + 8, 4);
                at += 12;
                if (n - at < nameLen || n - at - nameLen < valueLen)
                    return false;
                // Stream 0 belongs to the description objects, which are rebuilt.
                AsfAttribute a{NameFrom(body + at, nameLen), stream, WMT_TYPE_STRING, {}};
                if (stream != 0 && RuntimeType(stored, a.type) &&
                    MakeValue(a.type, body + at + nameLen, valueLen, a.value))
                    attributes_.push_back(std::move(a));
                at += nameLen + valueLen;
            }
        }
        p += bytes;
        size -= bytes;
    }
    return true;
}

void AsfHeader::AddDerived()
{
    auto flag = [this](const char* name, bool on) {
        AsfAttribute a{name, 0, WMT_TYPE_BOOL, std::vector<std::uint8_t>(4, 0), true};
        a.value[0] = on;
        attributes_.push_back(std::move(a));
    };
    AsfAttribute duration{"Duration", 0, WMT_TYPE_QWORD, {}, true};
    asf::PutLe(duration.value, durationHns_, 8);
    attributes_.push_back(std::move(duration));
    flag("HasAudio", hasAudio_);
    flag("HasVideo", hasVideo_);
    flag("Is_Protected", protected_);
}

std::vector<std::uint8_t> AsfHeader::Build() const
{
    std::vector<std::uint8_t> objects;
    std::uint32_t count = 0;
    const std::uint8_t* p = raw_.data() + kHeaderHead;
    std::size_t size = raw_.size() - kHeaderHead;
    std::size_t fileProperties = 0;
    bool haveFileProperties = false;
    while (size >= kObjectHead) {
        const std::uint64_t bytes = Le(p + 16, 8);
        if (!asf::kContentDescription.At(p) && !asf::kExtendedContentDescription.At(p)) {
            if (asf::kFileProperties.At(p) && bytes >= kObjectHead + 24) {
                fileProperties = kHeaderHead + objects.size() + kObjectHead + 16;
                haveFileProperties = true;
            }
            objects.insert(objects.end(), p, p + bytes);
            ++count;
        }
        p += bytes;
        size -= bytes;
    }

    std::vector<std::uint8_t> texts[5];
    std::vector<std::uint8_t> extended;
    int extendedCount = 0;
    for (const AsfAttribute& a : attributes_) {
        if (a.derived || a.stream != 0)
            continue;
        int slot = 0;
        if (a.type == WMT_TYPE_STRING && IsDescriptionName(a.name, slot) && texts[slot].empty()) {
            texts[slot] = a.value;
            continue;
        }
        const std::vector<std::uint8_t> name = Utf16Value(a.name);
        asf::PutLe(extended, name.size(), 2);
        extended.insert(extended.end(), name.begin(), name.end());
        asf::PutLe(extended, StoredType(a.type), 2);
        asf::PutLe(extended, a.value.size(), 2);
        extended.insert(extended.end(), a.value.begin(), a.value.end());
        ++extendedCount;
    }
    bool anyText = false;
    std::vector<std::uint8_t> description;
    for (const auto& t : texts) {
        asf::PutLe(description, t.size(), 2);
        anyText |= !t.empty();
    }
    for (const auto& t : texts)
        description.insert(description.end(), t.begin(), t.end());
    if (anyText) {
        PutObject(objects, asf::kContentDescription, description);
        ++count;
    }
    if (extendedCount) {
        std::vector<std::uint8_t> body;
        asf::PutLe(body, extendedCount, 2);
        body.insert(body.end(), extended.begin(), extended.end());
        PutObject(objects, asf::kExtendedContentDescription, body);
        ++count;
    }

    std::vector<std::uint8_t> out(raw_.begin(), raw_.begin() + kHeaderHead);
    out.insert(out.end(), objects.begin(), objects.end());
    asf::PatchLe(out.data() + 16, out.size(), 8);
    asf::PatchLe(out.data() + 24, count, 4);
    if (haveFileProperties) {
        // The file's size moves with the header.
        const std::uint64_t fileBytes = Le(out.data() + fileProperties, 8);
        if (fileBytes)
            asf::PatchLe(out.data() + fileProperties, fileBytes + out.size() - raw_.size(), 8);
    }
    return out;
}

}  // namespace mediaplatform
