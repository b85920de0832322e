#include "cdmodel/CdWriteDataFile.h"

#include "cdmodel/CdSourceInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr std::size_t kValueBuffer = 256;
constexpr std::size_t kSectionBuffer = 65536;

// The limits the CD write window's editors and the fade dialog keep.
constexpr long kMaxPreGapMs = 60000;
constexpr long kMaxFadeMs = 20000;
constexpr long kMaxCrossMs = 10000;
constexpr double kMinCurve = 0.01;
constexpr double kMaxCurve = 100.0;

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Unquoted(const std::string& text)
{
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

// One section's values as the profile reader gives them (names without
// regard to case, blanks trimmed, one pair of quotes stripped, at most 255
// characters, the first of a repeated key, a section cut at 64 KB).
class Section {
public:
    void Add(const std::string& line)
    {
        if (bytes_ + line.size() + 1 > kSectionBuffer - 2)
            return;
        bytes_ += line.size() + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0)
            return;
        values_.emplace(Lower(Trim(line.substr(0, equals))),
                        Unquoted(Trim(line.substr(equals + 1))).substr(0, kValueBuffer - 1));
    }
    std::string Text(const char* key, const char* fallback = "") const
    {
        const auto found = values_.find(Lower(key));
        return found != values_.end() ? found->second : std::string(fallback);
    }
    // A decimal value, held to lowest..highest; the fallback when there is none.
    int Int(const char* key, int fallback, long lowest, long highest) const
    {
        const std::string text = Text(key);
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        return end == text.c_str() ? fallback : static_cast<int>(std::clamp(value, lowest, highest));
    }
    // A fade curve's exponent: positive and finite, within what the fade dialog draws.
    double Curve(const char* key) const
    {
        const std::string text = Text(key, "1.0");
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || !std::isfinite(value) || !(value > 0.0))
            return 1.0;
        return std::clamp(value, kMinCurve, kMaxCurve);
    }

private:
    std::map<std::string, std::string> values_;
    std::size_t bytes_ = 0;
};

// The sections a layout is read from: anything else in the file is passed over
// unkept, so a file padded with sections costs no memory for them.
bool IsLayoutSection(const std::string& lowerName)
{
    static const std::set<std::string> names = [] {
        std::set<std::string> all = {"version", "header"};
        for (int n = 1; n <= kCdWriteDataMaxItems; ++n)
            all.insert("item" + std::to_string(n));
        return all;
    }();
    return names.count(lowerName) != 0;
}

// The layout's sections of the file, read in one pass; a repeated section is the first one.
class Profile {
public:
    explicit Profile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        Section* current = nullptr;
        bool first = true;
        while (std::getline(in, line)) {
            if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                line.erase(0, 3);
            first = false;
            const std::string trimmed = Trim(line);
            if (trimmed.empty() || trimmed.front() == ';')
                continue;
            if (trimmed.front() == '[') {
                const std::size_t close = trimmed.find(']');
                const std::string name = Lower(Trim(trimmed.substr(1, close == std::string::npos ? close : close - 1)));
                current = nullptr;
                if (IsLayoutSection(name)) {
                    const auto [at, added] = sections_.try_emplace(name);
                    current = added ? &at->second : nullptr;
                }
                continue;
            }
            if (current != nullptr)
                current->Add(trimmed);
        }
    }
    const Section& Get(const char* name) const
    {
        static const Section empty;
        const auto found = sections_.find(Lower(name));
        return found != sections_.end() ? found->second : empty;
    }

private:
    std::map<std::string, Section> sections_;
};

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool CanOpen(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

// The profile reader trims blanks and strips one pair of quotes, so such
// values are written quoted to come back as they were.
std::string ProfileValue(std::string value)
{
    const std::size_t end = value.find_first_of("\r\n");
    if (end != std::string::npos)
        value.resize(end);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    if (!value.empty() && (blank(value.front()) || blank(value.back()) || value.front() == '"' || value.front() == '\''))
        return "\"" + value + "\"";
    return value;
}

std::string RateText(double rate)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", rate);
    std::string result = text;
    if (result.find_first_of(".eEn") == std::string::npos)
        result += ".0";
    return result;
}

} // namespace

bool IsReadableCdWriteDataVersion(const std::string& version)
{
    if (version.empty())
        return true;
    const char* start = version.c_str();
    char* end = nullptr;
    errno = 0;
    const double number = std::strtod(start, &end);
    while (end != nullptr && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == start || *end != '\0' || errno != 0 || !(number >= 0.0))
        return false;
    return number <= std::strtod(kCdWriteDataVersion, nullptr);
}

bool ReadCdWriteDataCaption(const std::string& path, std::string* caption)
{
    const Profile profile(path);
    if (!IsReadableCdWriteDataVersion(profile.Get("Version").Text(kCdWriteDataVersionKey)))
        return false;
    *caption = profile.Get("Header").Text("CDTitle");
    if (caption->empty()) {
        const std::size_t slash = path.find_last_of('/');
        *caption = path.substr(slash == std::string::npos ? 0 : slash + 1);
        const std::size_t dot = caption->find_last_of('.');
        if (dot != std::string::npos && dot > 0)
            caption->erase(dot);
    }
    return true;
}

CdWriteDataResult ReadCdWriteDataFile(const std::string& path, CdTrackList& list, const CdSourceProbe& probe,
                                      const CdPartCutter& cutPart)
{
    CdWriteDataResult result;
    list.Clear();
    const Profile profile(path);
    if (!IsReadableCdWriteDataVersion(profile.Get("Version").Text(kCdWriteDataVersionKey))) {
        result.problems.push_back({21354, path, 0});
        return result;
    }
    const Section& header = profile.Get("Header");
    list.SetAlbumTitle(header.Text("CDTitle"));
    list.SetAlbumArtist(header.Text("CDArtist"));
    list.SetEanCode(header.Text("EANCode"));
    const int count = header.Int("Count", 0, 0, kCdWriteDataMaxItems);
    for (int n = 1; n <= count && n <= kCdWriteDataMaxItems; ++n) {
        const std::string section = "Item" + std::to_string(n);
        const Section& item = profile.Get(section.c_str());
        auto node = std::make_unique<CdTrackNode>();
        node->sourcePath = item.Text("FileName");
        if (!CanOpen(node->sourcePath)) {
            result.problems.push_back({21355, node->sourcePath, 0});
            continue;
        }
        if (DetectCdSourceKind(node->sourcePath) != CdSourceKind::PcmWave) {
            node->decodeState = 1;
        } else {
            node->decodedPath = node->sourcePath;
            node->currentPath = node->sourcePath;
        }
        node->title = item.Text("SongTitle");
        node->artist = item.Text("SongArtist");
        node->preGapMs = item.Int("PreGap", list.defaultPreGapMs, 0, kMaxPreGapMs);
        node->totalTimeMs = item.Int("TotalTime", 0, 0, std::numeric_limits<int>::max());
        CdFadeSettings& fades = node->fades;
        fades.fadeOutRate = item.Curve("FadeOutRate");
        fades.fadeInRate = item.Curve("FadeInRate");
        fades.fadeOutTimeMs = static_cast<unsigned>(item.Int("FadeOutTime", 10000, 0, kMaxFadeMs));
        fades.fadeInTimeMs = static_cast<unsigned>(item.Int("FadeInTime", 10000, 0, kMaxFadeMs));
        fades.crossTimeMs = item.Int("CrossTime", 0, 0, kMaxCrossMs);
        if (fades.crossTimeMs != 0)
            node->crossFadeState = 1;
        fades.fadeOutStartRate = static_cast<unsigned>(item.Int("FadeOutStartRate", 100, 0, 100));
        fades.fadeOutTargetRate = static_cast<unsigned>(item.Int("FadeOutEndRate", 0, 0, 100));
        fades.fadeInStartRate = static_cast<unsigned>(item.Int("FadeInStartRate", 0, 0, 100));
        fades.fadeInTargetRate = static_cast<unsigned>(item.Int("FadeInEndRate", 100, 0, 100));
        node->divideNumber = item.Int("DivideNumber", 0, 0, std::numeric_limits<int>::max());
        const std::string flag = item.Text("DivideFlag", " ");
        node->divideFlag = flag.empty() ? ' ' : flag[0];
        if (node->divideNumber >= 1) {
            const std::string part = cutPart ? cutPart(*node) : std::string();
            if (part.empty()) {
                result.problems.push_back({21356, node->sourcePath, node->divideNumber});
                continue;
            }
            node->decodeState = 0;
            node->decodedPath = node->currentPath = part;
        }
        CdSourceInfo info;
        if (!probe(node->divideNumber >= 1 ? node->decodedPath : node->sourcePath, &info)) {
            result.problems.push_back({21357, node->sourcePath, 0});
            continue;
        }
        node->totalTimeMs = info.lengthMs;
        node->convertState = info.IsCdFormat() ? 0 : 1;
        if (node->title.empty())
            node->title = BaseName(node->sourcePath);
        node->isrc = item.Text("ISRC").substr(0, CdTrackList::kIsrcLimit);
        list.Append(std::move(node));
    }
    list.maximise = 0;
    result.ok = 1;
    return result;
}

bool WriteCdWriteDataFile(const std::string& path, const CdTrackList& list)
{
    std::string text;
    const auto section = [&text](const std::string& name) { text += "[" + name + "]\r\n"; };
    const auto entry = [&text](const char* key, const std::string& value) {
        text += std::string(key) + "=" + ProfileValue(value) + "\r\n";
    };
    section("Version");
    entry(kCdWriteDataVersionKey, kCdWriteDataVersion);
    section("Header");
    entry("CDTitle", list.GetAlbumTitle());
    entry("CDArtist", list.GetAlbumArtist());
    entry("EANCode", list.GetEanCode());
    const int count = std::min(list.Count(), kCdWriteDataMaxItems);
    entry("Count", std::to_string(count));
    for (int i = 0; i < count; ++i) {
        const CdTrackNode& node = *list.NodeAt(i);
        const CdFadeSettings& f = node.fades;
        section("Item" + std::to_string(i + 1));
        entry("FileName", node.sourcePath);
        entry("SongTitle", node.title);
        entry("SongArtist", node.artist);
        entry("PreGap", std::to_string(node.preGapMs));
        entry("TotalTime", std::to_string(node.totalTimeMs));
        entry("FadeOutRate", RateText(f.fadeOutRate));
        entry("FadeInRate", RateText(f.fadeInRate));
        entry("FadeOutTime", std::to_string(f.fadeOutTimeMs));
        entry("FadeInTime", std::to_string(f.fadeInTimeMs));
        entry("CrossTime", std::to_string(f.crossTimeMs));
        entry("FadeOutStartRate", std::to_string(f.fadeOutStartRate));
        entry("FadeOutEndRate", std::to_string(f.fadeOutTargetRate));
        entry("FadeInStartRate", std::to_string(f.fadeInStartRate));
        entry("FadeInEndRate", std::to_string(f.fadeInTargetRate));
        entry("DivideNumber", std::to_string(node.divideNumber));
        entry("DivideFlag", std::string(1, node.divideFlag));
        entry("ISRC", node.isrc);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}
