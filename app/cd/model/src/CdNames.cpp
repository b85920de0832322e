#include "cdmodel/CdNames.h"

#include <cmath>
#include <cstring>

namespace {

struct Replacement {
    char c;
    const char* fullWidth;
};

constexpr Replacement kForbidden[] = {
    {'\\', "\xEF\xBF\xA5"}, {'/', "\xEF\xBC\x8F"}, {':', "\xEF\xBC\x9A"}, {'*', "\xEF\xBC\x8A"}, {'?', "\xEF\xBC\x9F"},
    {'"', "\xE2\x80\x9D"},  {'<', "\xEF\xBC\x9C"}, {'>', "\xEF\xBC\x9E"}, {'|', "\xEF\xBD\x9C"},
};

const char* FullWidthOf(char c)
{
    for (const Replacement& r : kForbidden)
        if (r.c == c)
            return r.fullWidth;
    return nullptr;
}

} // namespace

bool MakeSafeFileName(const std::string& text, std::string* out)
{
    bool found = false;
    if (out != nullptr)
        out->clear();
    for (char c : text) {
        const char* replacement = FullWidthOf(c);
        if (replacement != nullptr) {
            found = true;
            if (out == nullptr)
                return true;
            *out += replacement;
        } else if (out != nullptr) {
            *out += c;
        }
    }
    return found;
}

std::string ForbiddenCharsMessage(const std::string& message21702)
{
    std::string text = message21702 + "\n";
    for (const Replacement& r : kForbidden) {
        text += r.c;
        text += ' ';
    }
    return text;
}

std::string MakeSafeFolderName(const std::string& text)
{
    std::string safe;
    MakeSafeFileName(text, &safe);
    std::size_t keep = safe.size();
    while (keep > 0 && (safe[keep - 1] == '.' || safe[keep - 1] == ' '))
        --keep;
    std::string tail;
    for (std::size_t i = keep; i < safe.size(); ++i)
        tail += safe[i] == '.' ? "\xEF\xBC\x8E" : "\xE3\x80\x80"; // full-width stop, ideographic space
    return safe.substr(0, keep) + tail;
}

std::uint32_t RoundToCdFrame(std::uint32_t frames)
{
    const auto q = static_cast<std::uint32_t>(static_cast<double>(frames) / 588.0 + 0.5);
    return q * 588u;
}
