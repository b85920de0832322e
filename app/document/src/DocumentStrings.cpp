#include "DocumentStrings.h"

#include "winui/Resources.h"
#include "winui/WinTypes.h"

#include <cstdio>
#include <vector>

std::string LoadEnglishString(unsigned id)
{
    const winui::res::Entry* entry =
        winui::res::FindResource(6, id, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    return entry ? std::string(static_cast<const winui::res::StringEntry*>(entry->data)->text) : std::string();
}

std::string TranslateFormat(const std::string& format)
{
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "I64") == 0) {
            // Only inside a conversion: the previous characters up to '%' are flags or widths.
            std::size_t k = out.size();
            while (k > 0 && std::string("0123456789.-+ #").find(out[k - 1]) != std::string::npos)
                --k;
            if (k > 0 && out[k - 1] == '%') {
                out += "ll";
                i += 2;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

std::string FormatText(const std::string& format, std::size_t maxChars, va_list args)
{
    const std::string translated = TranslateFormat(format);
    std::vector<char> buffer(maxChars + 1);
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(buffer.data(), buffer.size(), translated.c_str(), copy);
    va_end(copy);
    return buffer.data();
}

namespace {

std::string FormatWith(const std::string& format, std::size_t maxChars, ...)
{
    va_list args;
    va_start(args, maxChars);
    std::string text = FormatText(format, maxChars, args);
    va_end(args);
    return text;
}

} // namespace

std::string FormatEnglishString(unsigned id, std::initializer_list<std::int64_t> args)
{
    const std::string format = LoadEnglishString(id);
    std::vector<long long> v(args.begin(), args.end());
    v.resize(4, 0);
    return FormatWith(format, 1023, v[0], v[1], v[2], v[3]);
}
