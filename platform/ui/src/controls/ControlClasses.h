// The window classes of the standard controls and of dialogs.
#pragma once

#include "../WindowClass.h"

namespace winui::detail {

std::unique_ptr<WindowClass> MakeStaticClass();
std::unique_ptr<WindowClass> MakeButtonClass(DWORD style);
std::unique_ptr<WindowClass> MakeEditClass();
std::unique_ptr<WindowClass> MakeComboClass();
std::unique_ptr<WindowClass> MakeListBoxClass();
std::unique_ptr<WindowClass> MakeListViewClass();
std::unique_ptr<WindowClass> MakeTreeViewClass();
std::unique_ptr<WindowClass> MakeTrackbarClass();
std::unique_ptr<WindowClass> MakeProgressClass();
std::unique_ptr<WindowClass> MakeScrollBarClass();
std::unique_ptr<WindowClass> MakeUpDownClass();
std::unique_ptr<WindowClass> MakeDialogClass();
// The template's default button, and its font, which goes with the dialog.
void SetDialogDefaults(HWND dialog, UINT defaultId, HFONT ownedFont);

} // namespace winui::detail
