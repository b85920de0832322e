// The editor frame without a display: the view's size, its resize requests
// and the context menu the view asks the host for.
#include "Vst3Fixture.h"

#include "winui/PopupMenu.h"
#include "winui/WinUser.h"

#include <cstring>

using namespace Steinberg;

namespace {

Vst::IContextMenuItem Item(const char16_t* name, int32 tag, int32 flags)
{
    Vst::IContextMenuItem item{};
    std::memcpy(item.name, name, std::char_traits<char16_t>::length(name) * sizeof(char16_t));
    item.tag = tag;
    item.flags = flags;
    return item;
}

} // namespace

TEST_F(Vst3Test, TheRectangleComesFromTheViewMadeOnTheFirstRequest)
{
    auto handle = Open();
    ASSERT_NE(handle->editorFrame(), nullptr);
    EXPECT_EQ(handle->editorFrame()->view(), nullptr);
    ERect* rect = nullptr;
    ASSERT_EQ(handle->dispatcher(effEditGetRect, 0, 0, &rect, 0), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 320);
    EXPECT_EQ(rect->bottom - rect->top, 200);
    IPlugView* view = handle->editorFrame()->view();
    handle->UpdateHasEditor();
    EXPECT_EQ(handle->hasEditor(), 1);
    EXPECT_NE(handle->effect()->flags & effFlagsHasEditor, 0);
    ASSERT_EQ(handle->dispatcher(effEditGetRect, 0, 0, &rect, 0), 1);
    EXPECT_EQ(handle->editorFrame()->view(), view);

    // A resize request without a size is refused and the host hears nothing.
    EXPECT_EQ(handle->editorFrame()->resizeView(view, nullptr), kResultFalse);
    EXPECT_EQ(CountReports(audioMasterSizeWindow), 0);
    ViewRect wider(0, 0, 400, 250);
    EXPECT_EQ(handle->editorFrame()->resizeView(view, &wider), kResultOk);
    ASSERT_EQ(CountReports(audioMasterSizeWindow), 1);
    EXPECT_EQ(HostReports().back().index, 400);
    EXPECT_EQ(HostReports().back().value, 250);
    EXPECT_TRUE(handle->CanResizeEditor());

    // The frame answers the run loop a Linux view needs.
    void* loop = nullptr;
    EXPECT_EQ(handle->editorFrame()->queryInterface(Linux::IRunLoop::iid, &loop), kResultOk);
    EXPECT_NE(loop, nullptr);
}

TEST_F(Vst3Test, TheContextMenuCarriesTheHostsItemsForAKnownParameterFirst)
{
    auto handle = Open();
    const Vst::ParamID unknown = 999;
    Vst::IContextMenu* empty = handle->createContextMenu(nullptr, &unknown);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(handle->menuEntries().empty());
    empty->release();

    const Vst::ParamID gain = testgain3::kGain;
    Vst::IContextMenu* menu = handle->createContextMenu(nullptr, &gain);
    ASSERT_EQ(handle->menuEntries().size(), 2u);
    EXPECT_EQ(handle->menuEntries()[0].item.tag, 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(handle->menuEntries()[0].item.name)), u"Add automation track");
    EXPECT_EQ(handle->menuEntries()[1].item.flags, Vst::IContextMenuItem::kIsSeparator);
    EXPECT_EQ(menu->getItemCount(), 0);

    Vst::IContextMenuTarget* target = static_cast<Vst::IContextMenuTarget*>(handle.get());
    menu->addItem(Item(u"Plug-in item", 7, 0), target);
    menu->addItem(Item(u"Disabled", 8, Vst::IContextMenuItem::kIsDisabled), target);
    Vst::IContextMenuItem read{};
    Vst::IContextMenuTarget* readTarget = nullptr;
    ASSERT_EQ(menu->getItem(2, read, &readTarget), kResultOk);
    EXPECT_EQ(read.tag, 7);
    EXPECT_EQ(readTarget, target);
    EXPECT_EQ(menu->getItem(4, read, &readTarget), kResultFalse);

    std::vector<UINT> ids;
    std::vector<std::string> texts;
    auto previous = winui::SetPopupMenuResponder([&](const winui::PopupMenuRequest& request) {
        for (int i = 0; i < GetMenuItemCount(request.menu); ++i) {
            ids.push_back(GetMenuItemID(request.menu, i));
            char text[130] = {};
            GetMenuString(request.menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            texts.push_back(text);
        }
        return UINT{0};
    });
    EXPECT_EQ(menu->popup(10, 10), kResultOk);
    winui::SetPopupMenuResponder(previous);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], 43002u);
    EXPECT_EQ(texts[0], "Add automation track");
    EXPECT_EQ(ids[2], 43004u); // the plug-in's first item after the host's two
    EXPECT_EQ(texts[2], "Plug-in item");
    // Separators and the disabled item carry no command.
    EXPECT_EQ(ids[1], 0u);
    EXPECT_EQ(ids[3], 0u);

    menu->removeItem(Item(u"", 7, 0), target);
    EXPECT_EQ(handle->menuEntries().size(), 3u);
    menu->release();
}

TEST_F(Vst3Test, TheFiftyMillisecondTimerHandsChangesToTheController)
{
    auto handle = Open();
    handle->SetParameter(0, 0.125f);
    EXPECT_FLOAT_EQ(handle->GetParameter(0), 0.5f);
    winui::PumpUntil([&handle] { return handle->GetParameter(0) == 0.125f; }, 2000);
    EXPECT_FLOAT_EQ(handle->GetParameter(0), 0.125f);
}
