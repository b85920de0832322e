// The library's own texts (ids 20001-20385), English or Japanese after the
// user-interface language; used as printf formats into 1024-byte texts.
#pragma once

#include <string>

namespace vxcdr {

constexpr int kFirstMessageId = 20001;
constexpr int kLastMessageId = 20385;
constexpr int kTextSize = 1024;

// Loads the slots in the language of the locale (Japanese when LC_ALL,
// LC_MESSAGES or LANG starts with "ja"); runs when the library is loaded.
void LoadMessageTable();
// Loads the slots in one language, for a caller that knows it.
void LoadMessageTable(bool japanese);
// The slot's text; "" for an id outside the range or a slot without text.
const char* MessageText(int id);
// The slot formatted with the arguments, cut at 1023 bytes.
std::string FormatMessage(int id, ...);

} // namespace vxcdr
