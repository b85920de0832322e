#include "IniDocument.h"

namespace winbase {
namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "[" + std::string.
std::string SectionHeader(std::string_view section)
{
    std::string header(1, '[');
    header += TrimBlanks(section);
    header += ']';
    return header;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r\v\f";

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

IniDocument::Line IniDocument::MakeLine(std::string text, std::string ending)
{
    Line line{Kind::Other, std::move(text), std::move(ending), {}, {}};
    const std::string_view trimmed = TrimBlanks(line.text);
    if (trimmed.empty() || trimmed.front() == ';')
        return line;
    if (trimmed.front() == '[') {
        const std::size_t close = trimmed.find(']');
        line.kind = Kind::Section;
        line.name = TrimBlanks(trimmed.substr(1, close == std::string_view::npos ? close : close - 1));
        return line;
    }
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return line;
    line.kind = Kind::Entry;
    line.name = TrimBlanks(trimmed.substr(0, equals));
    line.value = TrimBlanks(trimmed.substr(equals + 1));
    return line;
}

IniDocument IniDocument::Parse(std::string_view bytes)
{
    IniDocument document;
    if (bytes.substr(0, kBom.size()) == kBom) {
        document.bom_ = kBom;
        bytes.remove_prefix(kBom.size());
    }
    bool styleKnown = false;
    while (!bytes.empty()) {
        const std::size_t newline = bytes.find('\n');
        std::string_view text = bytes.substr(0, newline);
        std::string ending;
        if (newline != std::string_view::npos) {
            const bool crlf = !text.empty() && text.back() == '\r';
            if (crlf)
                text.remove_suffix(1);
            ending = crlf ? "\r\n" : "\n";
            if (!styleKnown) {
                document.newline_ = ending;
                styleKnown = true;
            }
            bytes.remove_prefix(newline + 1);
        } else {
            bytes = {};
        }
        document.lines_.push_back(MakeLine(std::string(text), std::move(ending)));
    }
    return document;
}

std::string IniDocument::Serialize() const
{
    std::string out = bom_;
    for (const Line& line : lines_)
        out += line.text + line.ending;
    return out;
}

std::optional<IniDocument::Range> IniDocument::Find(std::string_view section) const
{
    const std::string_view wanted = TrimBlanks(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Section || !SameName(lines_[i].name, wanted))
            continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != Kind::Section)
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKey(const Range& range, std::string_view key) const
{
    const std::string_view wanted = TrimBlanks(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i)
        if (lines_[i].kind == Kind::Entry && SameName(lines_[i].name, wanted))
            return i;
    return std::nullopt;
}

std::vector<std::string> IniDocument::SectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (line.kind != Kind::Section)
            continue;
        bool seen = false;
        for (const std::string& name : names)
            seen = seen || SameName(name, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    if (const auto range = Find(section))
        for (std::size_t i = range->header + 1; i < range->end; ++i)
            if (lines_[i].kind == Kind::Entry)
                keys.push_back(lines_[i].name);
    return keys;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const
{
    const auto range = Find(section);
    if (!range)
        return std::nullopt;
    const auto at = FindKey(*range, key);
    if (!at)
        return std::nullopt;
    return lines_[*at].value;
}

std::optional<std::vector<std::string>> IniDocument::SectionLines(std::string_view section) const
{
    const auto range = Find(section);
    if (!range)
        return std::nullopt;
    std::vector<std::string> result;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Entry)
            result.push_back(line.name + "=" + line.value);
        else if (const std::string_view text = TrimBlanks(line.text); !text.empty() && text.front() != ';')
            result.emplace_back(text);
    }
    return result;
}

void IniDocument::Insert(std::size_t at, std::string text)
{
    // The line before gets a break if it had none (it was the last line).
    if (at > 0 && lines_[at - 1].ending.empty())
        lines_[at - 1].ending = newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), MakeLine(std::move(text), newline_));
}

void IniDocument::Append(std::string text)
{
    Insert(lines_.size(), std::move(text));
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string entryValue(TrimBlanks(value));
    const auto range = Find(section);
    if (!range) {
        Append(SectionHeader(section));
        Append(std::string(TrimBlanks(key)) + "=" + entryValue);
        return true;
    }
    if (const auto at = FindKey(*range, key)) {
        Line& line = lines_[*at];
        if (line.value == entryValue)
            return false;
        line = MakeLine(line.name + "=" + entryValue, line.ending);
        return true;
    }
    // After the section's last entry, so comments and blanks that lead into the next section stay there.
    std::size_t at = range->header + 1;
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (lines_[i].kind == Kind::Entry)
            at = i + 1;
    Insert(at, std::string(TrimBlanks(key)) + "=" + entryValue);
    return true;
}

bool IniDocument::RemoveKey(std::string_view section, std::string_view key)
{
    const auto range = Find(section);
    if (!range)
        return false;
    const auto at = FindKey(*range, key);
    if (!at)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
    return true;
}

bool IniDocument::RemoveSection(std::string_view section)
{
    const auto range = Find(section);
    if (!range)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
}

void IniDocument::ReplaceSection(std::string_view section, const std::vector<std::string>& lines)
{
    auto range = Find(section);
    std::size_t at;
    if (range) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header + 1),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
        at = range->header + 1;
    } else {
        Append(SectionHeader(section));
        at = lines_.size();
    }
    for (const std::string& text : lines)
        Insert(at++, text);
}

} // namespace winbase
