#include "pluginhostui/PresetBrowser.h"

#include "resource_pluginhost_ui.h"
#include "vst3host/VSTHandle.h"

#include <filesystem>

BEGIN_MESSAGE_MAP(CVST3PresetBrowser, CQVTDialog)
ON_MESSAGE(UWM_POPUPTREE_CHOSEN, &CVST3PresetBrowser::OnPresetChosen)
ON_WM_ACTIVATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

CVST3PresetBrowser* Shown = nullptr;

} // namespace

CVST3PresetBrowser* ShownPresetBrowser()
{
    return Shown;
}

CVST3PresetBrowser::CVST3PresetBrowser(VSTHandle* handle, const CRect& at)
    : CQVTDialog(IDD_VST3_PRESET_BROWSER, nullptr), handle_(handle), at_(at.TopLeft())
{
}

BOOL CVST3PresetBrowser::CreateBrowser()
{
    return Create(IDD_VST3_PRESET_BROWSER, nullptr);
}

BOOL CVST3PresetBrowser::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    open_ = true;
    ShowWindow(SW_HIDE);
    SetWindowPos(nullptr, at_.x, at_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect frame;
    if (CWnd* marker = GetDlgItem(IDC_PRESET_TREE_FRAME)) {
        marker->GetWindowRect(&frame);
        ScreenToClient(&frame);
    } else {
        GetClientRect(&frame);
    }
    tree_.Create(frame, this, TRUE, TRUE, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, TRUE, FALSE);
    tree_.ResetTree();
    FillTree();
    return TRUE;
}

// One item per preset file, named without folder and extension. The item
// keeps the preset's own index, so a gap in the list cannot shift a pick
// onto another file.
void CVST3PresetBrowser::FillTree()
{
    if (!handle_)
        return;
    const std::vector<std::string>& presets = handle_->presetList();
    const int32_t current = handle_->currentPreset();
    for (size_t i = 0; i < presets.size(); ++i) {
        if (presets[i].empty())
            continue;
        const std::string name = std::filesystem::path(presets[i]).stem().string();
        const UINT flags = static_cast<int32_t>(i) == current ? kPopupTreeSelect : 0;
        tree_.InsertNode(flags, kFirstItemData + i, nullptr, name, FALSE, FALSE, 0, kPopupTreeLast);
    }
}

LRESULT CVST3PresetBrowser::OnPresetChosen(WPARAM wParam, LPARAM lParam)
{
    if (handle_ && wParam >= kFirstItemData) {
        const auto index = static_cast<int32_t>(wParam - kFirstItemData);
        handle_->SetCurrentPreset(index);
        handle_->LoadPresetByIndex(index);
    }
    // The tree that asks is ours and still at work: close once it is done.
    if (lParam != 0)
        PostMessage(WM_CLOSE);
    return 0;
}

void CVST3PresetBrowser::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CQVTDialog::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        PostMessage(WM_CLOSE);
}

void CVST3PresetBrowser::OnClose()
{
    CloseOnce();
}

void CVST3PresetBrowser::CloseOnce()
{
    if (!open_)
        return;
    open_ = false;
    DestroyWindow();
}

void CVST3PresetBrowser::PostNcDestroy()
{
    if (Shown == this)
        Shown = nullptr;
    delete this;
}

CVST3PresetBrowser* OpenPresetBrowser(VSTHandle* handle, const CRect& screenRect)
{
    if (!handle)
        return nullptr;
    if (Shown)
        Shown->SendMessage(WM_CLOSE);
    auto* browser = new CVST3PresetBrowser(handle, screenRect);
    if (!browser->CreateBrowser()) {
        delete browser;
        return nullptr;
    }
    Shown = browser;
    browser->ShowWindow(SW_SHOW);
    return browser;
}
