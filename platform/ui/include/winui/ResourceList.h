// Listing the compiled resources of one type, for checks that walk them all.
#pragma once

#include "winui/Resources.h"

#include <vector>

namespace winui::res {

// Every registered resource of the type, one per id and language, by id.
WINUI_API std::vector<Entry> ResourcesOfType(UINT type);

} // namespace winui::res
