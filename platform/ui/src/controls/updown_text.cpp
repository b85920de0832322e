// Positions to and from a buddy's text.
#include "UpDownText.h"

#include <cctype>
#include <climits>
#include <cstdio>

namespace winui::detail {
namespace {

constexpr char kThousands = ',';

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ParseHex(const std::string& text, int& pos)
{
    std::string digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits = digits.substr(2);
    if (digits.empty() || digits.size() > 8)
        return false;
    unsigned value = 0;
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                        ? c - '0'
                                                        : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    }
    pos = static_cast<int>(value);
    return true;
}

bool ParseDecimal(const std::string& text, int& pos)
{
    const bool negative = !text.empty() && text[0] == '-';
    long long value = 0;
    bool any = false;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == kThousands && any)
            continue;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
        any = true;
        if (value > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (!any)
        return false;
    value = negative ? -value : value;
    if (value > INT_MAX)
        return false;
    pos = static_cast<int>(value);
    return true;
}

} // namespace

std::string FormatUpDownPos(int pos, int base, bool thousands)
{
    char buffer[16];
    if (base == 16) {
        std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(pos));
        return buffer;
    }
    const long long value = pos;
    std::snprintf(buffer, sizeof buffer, "%lld", value < 0 ? -value : value);
    std::string digits = buffer;
    if (thousands)
        for (auto at = static_cast<long long>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<size_t>(at), 1, kThousands);
    return value < 0 ? "-" + digits : digits;
}

bool ParseUpDownPos(const std::string& text, int base, int& pos)
{
    const std::string trimmed = Trimmed(text);
    return base == 16 ? ParseHex(trimmed, pos) : ParseDecimal(trimmed, pos);
}

} // namespace winui::detail
