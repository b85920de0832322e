#include "builtin/gui/QVT_GUI.h"

#include "builtin/gui/GuiPreferences.h"
#include "builtin/gui/Meters.h"

#include <algorithm>

void CPopupMenuCallback::AddTarget(CPopupMenuCallbackListener* target)
{
    if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end())
        targets_.push_back(target);
}

void CPopupMenuCallback::RemoveTarget(CPopupMenuCallbackListener* target)
{
    targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
}

void CPopupMenuCallback::modalStateFinished(int result)
{
    const auto targets = targets_;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        (*it)->PopupMenuResult(result, tag_);
}

QVT_GUI::QVT_GUI(juce::LookAndFeel* lookAndFeel, Soup::IGUI_Listener_v1* listener)
    : GruelGUI(lookAndFeel, listener)
{
    AddGuiPreferencesListener(this);
}

QVT_GUI::~QVT_GUI()
{
    RemoveGuiPreferencesListener(this);
    if (pending_)
        pending_->RemoveTarget(this);
    menu_ = juce::PopupMenu();
}

void QVT_GUI::ApplyHoldTimePreference()
{
    const int hold = GetGuiPreferenceInt("ClipLightHoldTimeMs", kHoldForever);
    SetClipLightHoldTime(hold < 0 ? kHoldForever : hold);
}

void QVT_GUI::Initialise()
{
    GruelGUI::Initialise();
    ApplyHoldTimePreference();
}

bool QVT_GUI::IsMenuOpen() const
{
    for (juce::PopupMenu::MenuItemIterator it(menu_); it.next();)
        if (!it.getItem().isSeparator)
            return true;
    return false;
}

void QVT_GUI::mouseDown(const juce::MouseEvent& e)
{
    if (e.eventComponent != this) {
        GruelGUI::mouseDown(e);
        return;
    }
    if (IsShowingAbout()) {
        SetShowingAbout(false);
        BuildControls();
        repaint();
        return;
    }
    if (IsMenuOpen()) {
        menu_ = juce::PopupMenu();
        return;
    }
    const auto area = GetMenuHotArea();
    if (!area.contains(e.getPosition()))
        return;
    const int hold = GetGuiPreferenceInt("ClipLightHoldTimeMs", kHoldForever);
    juce::PopupMenu holdTimes;
    holdTimes.addItem(kMenuHoldUntilClicked, "Until Clicked", true, hold == kHoldForever);
    holdTimes.addItem(kMenuHoldTwoSeconds, "2 Seconds", true, hold == 2000);
    holdTimes.addItem(kMenuHoldFiveSeconds, "5 Seconds", true, hold == 5000);
    menu_ = juce::PopupMenu();
    menu_.addSubMenu("Clip Light Hold Times...", holdTimes);
    menu_.addSeparator();
    AddExtraMenuItems();
    menu_.addItem(kMenuAbout, "About " + GetPluginName());
    pending_ = new CPopupMenuCallback(this);
    menu_.showMenuAsync(juce::PopupMenu::Options().withTargetScreenArea(area + getScreenPosition()), pending_);
}

void QVT_GUI::PopupMenuResult(int result, int)
{
    pending_ = nullptr;
    HandleMenuResult(result);
    menu_ = juce::PopupMenu();
}

void QVT_GUI::HandleMenuResult(int result)
{
    switch (result) {
    case kMenuHoldUntilClicked: SetGuiPreference("ClipLightHoldTimeMs", kHoldForever); break;
    case kMenuHoldFiveSeconds: SetGuiPreference("ClipLightHoldTimeMs", 5000); break;
    case kMenuHoldTwoSeconds: SetGuiPreference("ClipLightHoldTimeMs", 2000); break;
    case kMenuAbout:
        SetShowingAbout(true);
        for (int i = getNumChildComponents(); --i >= 0;)
            removeChildComponent(i);
        repaint();
        break;
    default: HandleExtraMenuResult(result); break;
    }
}

void QVT_GUI::DataCommand(int command)
{
    if (auto* listener = GetListener())
        listener->SendToDSP(command);
}

void QVT_GUI::changeListenerCallback(juce::ChangeBroadcaster*)
{
    ApplyHoldTimePreference();
    OnGuiPreferencesChanged();
}
