// The classes a program registered by their attributes.
#pragma once

#include "WindowClass.h"

#include <memory>
#include <string>

namespace winui::detail {

struct ClassAttributes {
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
};

// The class registered under the name; null when none is.
std::unique_ptr<WindowClass> MakeRegisteredClass(const std::string& className);

} // namespace winui::detail
