// The window classes of the common controls that the property sheets use.
#pragma once

#include "../WindowClass.h"

namespace winui::detail {

std::unique_ptr<WindowClass> MakeTabClass();

} // namespace winui::detail
