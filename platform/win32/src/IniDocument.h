// An INI file held as its lines, so an edit rewrites only what it changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winbase {

class IniDocument {
public:
    // Bytes as stored; a UTF-8 byte-order mark is kept aside and written back.
    static IniDocument Parse(std::string_view bytes);
    std::string Serialize() const;

    // Names compare without regard to ASCII case; the first section of a name counts.
    std::vector<std::string> SectionNames() const;
    // Whether a section's name satisfies test; no list of names is built.
    template <class Test>
    bool AnySection(Test test) const
    {
        for (const Line& line : lines_)
            if (line.kind == Kind::Section && test(std::string_view(line.name)))
                return true;
        return false;
    }
    std::vector<std::string> Keys(std::string_view section) const;
    // The entry's value, trimmed, quotes kept; nullopt when section or key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The section's lines that are no comments or blanks, entries as "key=value".
    std::optional<std::vector<std::string>> SectionLines(std::string_view section) const;

    // Edits report whether anything changed.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    bool RemoveKey(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);
    void ReplaceSection(std::string_view section, const std::vector<std::string>& lines);

private:
    enum class Kind { Section, Entry, Other };
    struct Line {
        Kind kind;
        std::string text;   // as stored, without its line break
        std::string ending; // "\r\n", "\n", or "" for a last line without one
        std::string name;   // section name or key, trimmed
        std::string value;  // entry value, trimmed
    };
    struct Range {
        std::size_t header;
        std::size_t end; // one past the section's last line
    };

    static Line MakeLine(std::string text, std::string ending);
    std::optional<Range> Find(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;
    void Insert(std::size_t at, std::string text);
    void Append(std::string text);

    std::string bom_;
    std::string newline_ = "\r\n"; // new lines follow the file's own style
    std::vector<Line> lines_;
};

// ASCII-case-insensitive equality and trimming, as the profile calls use them.
bool SameName(std::string_view a, std::string_view b);
std::string_view TrimBlanks(std::string_view text);

} // namespace winbase
