// How registry names and values are spelled in the INI file: names escape the
// bytes that INI syntax would eat as %HH, values carry their type.
#include "RegistryStore.h"

#include <cstdio>

namespace winbase::registry {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendEscaped(std::string& out, char c)
{
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

// Blanks at either end would be trimmed away by the INI reader.
std::string EncodeName(std::string_view name, std::string_view special)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool edge = i == 0 || i + 1 == name.size();
        if (IsControl(c) || special.find(c) != std::string_view::npos || (edge && IsBlank(c)))
            AppendEscaped(out, c);
        else
            out += c;
    }
    return out;
}

// Two hex digits per byte, comma-separated; false on anything else.
bool ParseHexList(std::string_view text, std::string& bytes)
{
    bytes.clear();
    if (text.empty())
        return true;
    for (std::size_t i = 0;; i += 3) {
        if (i + 2 > text.size())
            return false;
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
        if (i + 2 == text.size())
            return true;
        if (text[i + 2] != ',')
            return false;
    }
}

std::string HexList(std::string_view bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            out += ',';
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

bool ParseHexNumber(std::string_view text, unsigned long long limit, unsigned long long& value)
{
    if (text.empty() || text.size() > 16)
        return false;
    value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value <= limit;
}

std::optional<std::string> ParseQuoted(std::string_view text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::nullopt;
    text = text.substr(1, text.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        if (text[i] == '\\' || text[i] == '"') {
            out += text[i];
        } else if (text[i] == 'x' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (IsControl(c)) {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::string EncodeKeyPath(std::string_view path)
{
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('\\', start);
        out += EncodeName(path.substr(start, slash == std::string_view::npos ? slash : slash - start), "%[]");
        if (slash == std::string_view::npos)
            return out;
        out += '\\';
        start = slash + 1;
    }
}

std::string EncodeValueName(std::string_view name)
{
    if (name.empty())
        return "@";
    if (name == "@")
        return "%40";
    return EncodeName(name, "%=[];\"");
}

std::string DecodeName(std::string_view encoded)
{
    if (encoded == "@")
        return {};
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexDigit(encoded[i + 1]) >= 0 &&
            HexDigit(encoded[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(encoded[i + 1]) * 16 + HexDigit(encoded[i + 2]));
            i += 2;
        } else {
            out += encoded[i];
        }
    }
    return out;
}

std::string EncodeValue(const Value& value)
{
    const std::string& bytes = value.bytes;
    if (value.type == REG_SZ && !bytes.empty() && bytes.find('\0') == bytes.size() - 1)
        return Quoted(std::string_view(bytes).substr(0, bytes.size() - 1));
    if (value.type == REG_DWORD && bytes.size() == 4) {
        DWORD number = 0;
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08x", number);
        return text;
    }
    if (value.type == REG_BINARY)
        return "hex:" + HexList(bytes);
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
    return prefix + HexList(bytes);
}

std::optional<Value> DecodeValue(std::string_view text)
{
    Value value;
    if (!text.empty() && text.front() == '"') {
        auto inside = ParseQuoted(text);
        if (!inside)
            return std::nullopt;
        value.type = REG_SZ;
        value.bytes = std::move(*inside);
        value.bytes += '\0';
        return value;
    }
    unsigned long long number = 0;
    if (text.substr(0, 6) == "dword:") {
        if (!ParseHexNumber(text.substr(6), 0xFFFFFFFFull, number))
            return std::nullopt;
        value.type = REG_DWORD;
        for (int i = 0; i < 4; ++i)
            value.bytes += static_cast<char>((number >> (8 * i)) & 0xFF);
        return value;
    }
    if (text.substr(0, 4) == "hex:") {
        value.type = REG_BINARY;
        return ParseHexList(text.substr(4), value.bytes) ? std::optional(value) : std::nullopt;
    }
    if (text.substr(0, 4) == "hex(") {
        const std::size_t close = text.find("):");
        if (close == std::string_view::npos || !ParseHexNumber(text.substr(4, close - 4), 0xFFFFFFFFull, number))
            return std::nullopt;
        value.type = static_cast<DWORD>(number);
        return ParseHexList(text.substr(close + 2), value.bytes) ? std::optional(value) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace winbase::registry
