// The bridge's own user texts, 20001-20013, in English and Japanese.
#pragma once

#include <string>

namespace bridge {

// Japanese when the locale (LC_ALL, LC_MESSAGES, LANG) is Japanese.
bool JapaneseLocale();
// The text of that id in the given language; empty for an id outside the table.
std::string BridgeText(int id, bool japanese);
inline std::string BridgeText(int id) { return BridgeText(id, JapaneseLocale()); }

} // namespace bridge
