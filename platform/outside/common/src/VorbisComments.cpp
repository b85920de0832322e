#include "VxOutside/VorbisComments.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace vxoutside {
namespace {

char* Copy(const char* text, std::size_t length)
{
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy) {
        std::memcpy(copy, text, length);
        copy[length] = 0;
    }
    return copy;
}

char** FieldOf(const NamedCommentFields& named, const char* line, std::size_t nameLength)
{
    static constexpr const char* names[6] = {"TITLE", "ARTIST", "ALBUM", "TRACKNUMBER", "DATE", "GENRE"};
    for (int i = 0; i < 6; ++i) {
        if (std::strlen(names[i]) == nameLength && strncasecmp(line, names[i], nameLength) == 0)
            return named.fields[i];
    }
    return nullptr;
}

}  // namespace

bool SplitVorbisComments(const CommentLine* lines, std::size_t count, const NamedCommentFields& named,
                         char*** further, int* furtherCount)
{
    *further = nullptr;
    *furtherCount = 0;
    std::vector<char*> rest;
    bool ok = true;
    for (std::size_t i = 0; i < count && ok; ++i) {
        const char* line = lines[i].text;
        const std::size_t length = lines[i].length;
        const char* equals = static_cast<const char*>(std::memchr(line, '=', length));
        char** field = equals ? FieldOf(named, line, static_cast<std::size_t>(equals - line)) : nullptr;
        if (field && !*field) {
            const std::size_t nameAndSign = static_cast<std::size_t>(equals + 1 - line);
            ok = (*field = Copy(equals + 1, length - nameAndSign)) != nullptr;
        } else if (char* copy = Copy(line, length)) {
            rest.push_back(copy);
        } else {
            ok = false;
        }
    }
    if (!rest.empty()) {
        *further = static_cast<char**>(std::malloc(rest.size() * sizeof(char*)));
        if (*further) {
            std::memcpy(*further, rest.data(), rest.size() * sizeof(char*));
            *furtherCount = static_cast<int>(rest.size());
        } else {
            for (char* text : rest)
                std::free(text);
            ok = false;
        }
    }
    return ok;
}

}  // namespace vxoutside

namespace vxoutside {

std::vector<std::string> JoinVorbisComments(const char* const fields[6], const char* const* further, int furtherCount)
{
    static constexpr const char* names[6] = {"TITLE", "ARTIST", "ALBUM", "TRACKNUMBER", "DATE", "GENRE"};
    std::vector<std::string> lines;
    for (int i = 0; i < 6; ++i)
        if (fields[i] && *fields[i])
            lines.push_back(std::string(names[i]) + "=" + fields[i]);
    for (int i = 0; i < furtherCount && further; ++i)
        if (further[i])
            lines.emplace_back(further[i]);
    return lines;
}

}  // namespace vxoutside
