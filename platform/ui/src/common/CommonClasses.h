// The window classes of the common controls that the property sheets and
// the file dialogs use.
#pragma once

#include "../WindowClass.h"

namespace winui::detail {

std::unique_ptr<WindowClass> MakeTabClass();
// The file dialog's file list, WC_FILEVIEW.
std::unique_ptr<WindowClass> MakeFileViewClass();

} // namespace winui::detail
