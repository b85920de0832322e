// The user-interface language: Japanese when the locale says so.
#include "winui/WinUser.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<LANGID> overrideLanguage{0};

// The locale of messages by POSIX precedence: LC_ALL, LC_MESSAGES, LANG.
const char* MessagesLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return "";
}

} // namespace

LANGID GetUserDefaultUILanguage()
{
    if (const LANGID chosen = overrideLanguage.load())
        return chosen;
    const char* locale = MessagesLocale();
    const bool japanese = std::strncmp(locale, "ja", 2) == 0 && (locale[2] == '\0' || locale[2] == '_' ||
                                                                 locale[2] == '.' || locale[2] == '@');
    return japanese ? MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT) : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

LANGID SetThreadUILanguage(LANGID LangId)
{
    overrideLanguage = LangId;
    return GetUserDefaultUILanguage();
}
