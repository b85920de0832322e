// The host's context menu for a plug-in view: the plug-in's items and the
// host's own, shown as a popup menu of the view's parent window.
#include "vst3host/VSTHandle.h"

#include "Vst3Text.h"
#include "resource_pluginhost.h"

#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Resources.h"
#include "winui/WinUser.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

namespace {

constexpr UINT kFirstMenuCommand = 43002;
constexpr int32 kShownAsSeparator = 0x01 | 0x02 | 0x08 | 0x10;

class ContextMenu : public FObject, public Vst::IContextMenu {
public:
    ContextMenu(void* owner, VSTHandle* handle) : owner_(owner), handle_(handle) {}

    int32 PLUGIN_API getItemCount() override { return 0; }
    tresult PLUGIN_API getItem(int32 index, Item& item, Vst::IContextMenuTarget** target) override
    {
        auto& entries = handle_->menuEntries();
        if (index < 0 || index >= static_cast<int32>(entries.size()))
            return kResultFalse;
        item = entries[static_cast<size_t>(index)].item;
        if (target)
            *target = entries[static_cast<size_t>(index)].target;
        return kResultOk;
    }
    tresult PLUGIN_API addItem(const Item& item, Vst::IContextMenuTarget* target) override
    {
        handle_->menuEntries().push_back({item, target});
        return kResultOk;
    }
    tresult PLUGIN_API removeItem(const Item& item, Vst::IContextMenuTarget* target) override
    {
        auto& entries = handle_->menuEntries();
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const VSTHandle::MenuEntry& e) {
            return e.item.tag == item.tag && e.target == target;
        });
        if (found != entries.end())
            entries.erase(found);
        return kResultOk;
    }
    tresult PLUGIN_API popup(UCoord x, UCoord y) override;

    OBJ_METHODS(ContextMenu, FObject)
    REFCOUNT_METHODS(FObject)
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, Vst::IContextMenu::iid, Vst::IContextMenu)
        return FObject::queryInterface(iid, obj);
    }

private:
    void* owner_;
    VSTHandle* handle_;
};

tresult PLUGIN_API ContextMenu::popup(UCoord x, UCoord y)
{
    HMENU menu = CreatePopupMenu();
    const auto& entries = handle_->menuEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Vst::IContextMenuItem& item = entries[i].item;
        if (item.flags & kShownAsSeparator)
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenu(menu, MF_STRING, kFirstMenuCommand + i, Utf16ToUtf8(item.name, 128).c_str());
    }
    // The owner is the window the host named for the editor; without one the
    // host's hidden window takes the choice, which nothing acts on.
    HWND owner = static_cast<HWND>(owner_);
    if (!owner || !IsWindow(owner))
        owner = Vst3HostWindow();
    POINT point{x, y};
    ClientToScreen(owner, &point);
    TrackPopupMenu(menu, TPM_LEFTBUTTON, point.x, point.y, 0, owner, nullptr);
    DestroyMenu(menu);
    return kResultOk;
}

} // namespace

Vst::IContextMenu* PLUGIN_API VSTHandle::createContextMenu(IPlugView*, const Vst::ParamID* id)
{
    menu_.clear();
    auto* menu = new ContextMenu(editor_ ? editor_->ownerWindow() : nullptr, this);
    if (id) {
        const auto found = idToIndex_.find(*id);
        if (found != idToIndex_.end()) {
            Vst::IContextMenuItem item{};
            const std::u16string name = Utf8ToUtf16(winui::LoadResourceString(IDS_VST3_ADD_AUTOMATION_TRACK));
            std::memcpy(item.name, name.data(), std::min<size_t>(name.size(), 127) * sizeof(char16));
            item.tag = found->second;
            item.flags = 0;
            menu->addItem(item, static_cast<Vst::IContextMenuTarget*>(this));
            item.flags = Vst::IContextMenuItem::kIsSeparator;
            menu->addItem(item, static_cast<Vst::IContextMenuTarget*>(this));
        }
    }
    return menu;
}
