// The class behind each class name.
#include "WindowClass.h"
#include "common/CommonClasses.h"
#include "MdiClient.h"
#include "RegisteredClasses.h"
#include "controls/ControlClasses.h"

namespace winui::detail {

std::unique_ptr<WindowClass> MakeWindowClass(const std::string& className, DWORD style)
{
    const juce::String name = juce::String(className).toLowerCase();
    if (name == "static")
        return MakeStaticClass();
    if (name == "button")
        return MakeButtonClass(style);
    if (name == "edit")
        return MakeEditClass();
    if (name == "combobox")
        return MakeComboClass();
    if (name == "listbox")
        return MakeListBoxClass();
    if (name == "syslistview32")
        return MakeListViewClass();
    if (name == "systreeview32")
        return MakeTreeViewClass();
    if (name == "msctls_trackbar32")
        return MakeTrackbarClass();
    if (name == "msctls_progress32")
        return MakeProgressClass();
    if (name == "scrollbar")
        return MakeScrollBarClass();
    if (name == "msctls_updown32")
        return MakeUpDownClass();
    if (name == "systabcontrol32")
        return MakeTabClass();
    if (name == "shelldll_defview")
        return MakeFileViewClass();
    if (name == "#32770")
        return MakeDialogClass();
    if (name == "mdiclient")
        return MakeMdiClientClass();
    if (auto registered = MakeRegisteredClass(className))
        return registered;
    return std::make_unique<WindowClass>();
}

} // namespace winui::detail
