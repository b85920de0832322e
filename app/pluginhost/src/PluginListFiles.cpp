#include "pluginhost/PluginListFiles.h"

#include "pluginhost/PluginHost.h"

#include "ByteReader.h"

#include <strings.h>
#include <sys/stat.h>

namespace {

constexpr char kListSignature[] = "[VST List Ver2.03]";
constexpr char kExcludedSignature[] = "[NOVST List Ver1.00]";
constexpr int32_t kListLayout = 212;
constexpr int32_t kOldListLayout = 211;
constexpr int32_t kExcludedLayout = 100;

void WriteString(ByteWriter& out, const std::string& text)
{
    const std::size_t n = std::min(text.size(), kMaxListString);
    out.BigEndian32(static_cast<int32_t>(n));
    out.Raw(text.data(), n);
}

bool ReadString(ByteReader& in, std::string* text)
{
    int32_t n = 0;
    const uint8_t* bytes = nullptr;
    if (!in.BigEndian32(&n) || n < 0 || static_cast<std::size_t>(n) > kMaxListString ||
        !in.Bytes(static_cast<std::size_t>(n), &bytes))
        return false;
    text->assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
    return true;
}

bool Stored(const PluginListEntry& entry)
{
    return entry.shellId != -1 || entry.seen == 1;
}

void WriteRecord(ByteWriter& out, const PluginListEntry& e)
{
    WriteString(out, e.name);
    WriteString(out, e.path);
    WriteString(out, e.shellName);
    out.BigEndian32(e.kind);
    out.BigEndian32(e.shellId);
    out.BigEndian32(e.uniqueId);
    WriteString(out, e.group);
    for (int32_t value : {e.vstCategory, e.active, e.latency, e.loadFailed, e.bridged32, e.isVst3})
        out.BigEndian32(value);
    WriteString(out, e.subCategories);
    WriteString(out, e.vendor);
    WriteString(out, e.vstVersion);
    out.BigEndian32(e.hidden);
    out.BigEndian32(e.tailSamples);
}

bool ReadRecord(ByteReader& in, PluginListEntry* e)
{
    return ReadString(in, &e->name) && ReadString(in, &e->path) && ReadString(in, &e->shellName) &&
           in.BigEndian32(&e->kind) && in.BigEndian32(&e->shellId) && in.BigEndian32(&e->uniqueId) &&
           ReadString(in, &e->group) && in.BigEndian32(&e->vstCategory) && in.BigEndian32(&e->active) &&
           in.BigEndian32(&e->latency) && in.BigEndian32(&e->loadFailed) && in.BigEndian32(&e->bridged32) &&
           in.BigEndian32(&e->isVst3) && ReadString(in, &e->subCategories) && ReadString(in, &e->vendor) &&
           ReadString(in, &e->vstVersion) && in.BigEndian32(&e->hidden) && in.BigEndian32(&e->tailSamples);
}

bool ReadSignature(ByteReader& in, const char* signature)
{
    int32_t n = 0;
    return in.BigEndian32(&n) && n == static_cast<int32_t>(std::strlen(signature)) && in.Tag(signature);
}

bool Exists(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0;
}

} // namespace

std::vector<uint8_t> PluginListBytes(const std::deque<PluginListEntry>& entries)
{
    ByteWriter out;
    out.BigEndian32(static_cast<int32_t>(std::strlen(kListSignature)));
    out.Text(kListSignature);
    out.BigEndian32(kListLayout);
    int32_t count = 0;
    for (const PluginListEntry& entry : entries)
        count += Stored(entry) ? 1 : 0;
    out.BigEndian32(count);
    for (const PluginListEntry& entry : entries)
        if (Stored(entry))
            WriteRecord(out, entry);
    return out.bytes;
}

std::vector<uint8_t> ExcludedListBytes(const std::deque<std::string>& paths)
{
    ByteWriter out;
    out.BigEndian32(static_cast<int32_t>(std::strlen(kExcludedSignature)));
    out.Text(kExcludedSignature);
    out.BigEndian32(kExcludedLayout);
    out.BigEndian32(static_cast<int32_t>(paths.size()));
    for (const std::string& path : paths)
        WriteString(out, path);
    return out.bytes;
}

void ParsePluginList(const uint8_t* data, std::size_t size, std::vector<PluginListEntry>* entries, int32_t* stale)
{
    ByteReader in(data, size);
    int32_t layout = 0;
    int32_t count = 0;
    if (!ReadSignature(in, kListSignature) || !in.BigEndian32(&layout))
        return;
    if (layout >= kListLayout)
        *stale = 0;
    if ((layout != kOldListLayout && layout != kListLayout) || !in.BigEndian32(&count))
        return;
    for (int32_t i = 0; i < count; ++i) {
        PluginListEntry entry;
        if (!ReadRecord(in, &entry))
            return;
        entry.seen = strcasecmp(entry.vendor.c_str(), "Kavlen") == 0 ? 1 : 0;
        entries->push_back(std::move(entry));
    }
}

void ParseExcludedList(const uint8_t* data, std::size_t size, std::deque<std::string>* paths)
{
    ByteReader in(data, size);
    int32_t count = 0;
    if (!ReadSignature(in, kExcludedSignature) || !in.Skip(4) || !in.BigEndian32(&count))
        return;
    for (int32_t i = 0; i < count; ++i) {
        std::string path;
        if (!ReadString(in, &path))
            return;
        paths->push_back(std::move(path));
    }
}

void PluginHost::LoadPluginList(const std::string& path)
{
    pluginList_.clear();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes))
        return;
    std::vector<PluginListEntry> entries;
    ParsePluginList(bytes.data(), bytes.size(), &entries, &staleListLayout);
    // A plug-in whose file is gone is found again by the next scan.
    for (PluginListEntry& entry : entries)
        if (Exists(entry.path))
            pluginList_.push_back(std::move(entry));
}

void PluginHost::SavePluginList(const std::string& path) const
{
    if (!pluginList_.empty())
        ReplaceFileWith(path, PluginListBytes(pluginList_));
}

void SaveEditedPluginList(const std::string& path)
{
    std::deque<PluginListEntry> entries;
    PluginListEntry entry;
    for (int i = 0; GetPluginListEntry(i, &entry); ++i)
        entries.push_back(entry);
    if (!entries.empty())
        ReplaceFileWith(path, PluginListBytes(entries));
}

void PluginHost::LoadExcludedList(const std::string& path)
{
    excludedList_.clear();
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(path, &bytes))
        ParseExcludedList(bytes.data(), bytes.size(), &excludedList_);
}

void PluginHost::SaveExcludedList(const std::string& path) const
{
    if (!excludedList_.empty())
        ReplaceFileWith(path, ExcludedListBytes(excludedList_));
}
