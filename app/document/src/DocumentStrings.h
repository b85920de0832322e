// String-table texts of the document in English, where the document's
// messages and undo descriptions come from, formatted printf-style with the
// "%I64d" conversions of the tables understood.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <initializer_list>
#include <string>

// Empty when the table has no such id.
std::string LoadEnglishString(unsigned id);
// "%I64d" (and "%I64u", "%I64x") become their 64-bit forms of this platform.
std::string TranslateFormat(const std::string& format);
// At most maxChars characters of the formatted text.
std::string FormatText(const std::string& format, std::size_t maxChars, va_list args);
// The English string id formatted with 64-bit arguments.
std::string FormatEnglishString(unsigned id, std::initializer_list<std::int64_t> args);
