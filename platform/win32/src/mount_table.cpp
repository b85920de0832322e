#include "win32/mount_table.h"

std::string UnescapeMountField(const std::string& field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            int value = 0;
            bool octal = true;
            for (std::size_t d = i + 1; d <= i + 3; ++d) {
                octal = octal && field[d] >= '0' && field[d] <= '7';
                value = value * 8 + (field[d] - '0');
            }
            if (octal) {
                text += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}
