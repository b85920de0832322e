// A shortcut-key file as the shortcut dialog imports it from any path: every
// group's row keeps its command count, whatever the file holds.
#include "FuzzInputFile.h"
#include "shellui/ShortcutFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    ShortcutValueSet values;
    LoadShortcutValueSet(values, input.Hold(data, size));
    for (int node = 0; node < kShortcutNodeCount; ++node)
        if (values.values[node].size() != static_cast<std::size_t>(ShortcutGroupOfNode(node).count))
            std::abort();
    return 0;
}
