#include "shellui/FileTypeNames.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <utility>

namespace {

constexpr char kMimeFolder[] = "/usr/share/mime/";

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// "audio/x-wav" for "*.wav" in globs2 ("weight:type:pattern" lines).
std::string MimeTypeOf(const std::string& extension)
{
    std::ifstream globs(std::string(kMimeFolder) + "globs2");
    const std::string pattern = "*" + Lower(extension);
    std::string line;
    while (std::getline(globs, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::size_t end = line.find(':', second + 1);
        if (line.compare(second + 1, end == std::string::npos ? std::string::npos : end - second - 1, pattern) == 0)
            return line.substr(first + 1, second - first - 1);
    }
    return {};
}

// The <comment> of the type's description, the Japanese one when asked.
std::string CommentOf(const std::string& type, bool japanese)
{
    std::ifstream description(std::string(kMimeFolder) + type + ".xml");
    const std::string wanted = japanese ? "<comment xml:lang=\"ja\">" : "<comment>";
    std::string line;
    while (std::getline(description, line)) {
        const std::size_t start = line.find(wanted);
        if (start == std::string::npos)
            continue;
        const std::size_t from = start + wanted.size();
        const std::size_t to = line.find("</comment>", from);
        if (to != std::string::npos)
            return line.substr(from, to - from);
    }
    return {};
}

std::string LookUp(const std::string& extension, bool japanese)
{
    const std::string type = MimeTypeOf(extension);
    std::string name = type.empty() ? std::string() : CommentOf(type, japanese);
    if (name.empty() && japanese && !type.empty())
        name = CommentOf(type, false);
    if (name.empty()) {
        std::string upper = extension.substr(1);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        name = upper + " File";
    }
    return name;
}

} // namespace

std::string FileTypeName(const std::string& extension, bool japanese)
{
    if (extension.size() < 2)
        return {};
    static std::mutex lock;
    static std::map<std::pair<std::string, bool>, std::string> known;
    const auto key = std::make_pair(Lower(extension), japanese);
    std::lock_guard<std::mutex> hold(lock);
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, LookUp(extension, japanese)).first;
    return found->second;
}
