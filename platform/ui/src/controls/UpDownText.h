// An up-down's position as its buddy shows it: decimal with thousands
// separators unless asked not to, or hexadecimal after "0x".
#pragma once

#include <string>

namespace winui::detail {

std::string FormatUpDownPos(int pos, int base, bool thousands);
// False when the text is no number of the base that an int holds.
bool ParseUpDownPos(const std::string& text, int base, int& pos);

} // namespace winui::detail
