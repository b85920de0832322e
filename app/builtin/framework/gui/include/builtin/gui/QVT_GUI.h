// The host layer's GUI base: a popup menu on a hot area of the background
// (clip-light hold time, About screen) and the shared GUI preferences.
#pragma once

#include "builtin/gui/GruelGUI.h"

#include <vector>

class CPopupMenuCallbackListener {
public:
    virtual ~CPopupMenuCallbackListener() = default;
    virtual void PopupMenuResult(int result, int tag) = 0;
};

class ThreadSafeDataListener {
public:
    virtual ~ThreadSafeDataListener() = default;
    virtual void DataCommand(int command) = 0;
};

class CPopupMenuCallback : public juce::ModalComponentManager::Callback {
public:
    explicit CPopupMenuCallback(CPopupMenuCallbackListener* target) { AddTarget(target); }
    void AddTarget(CPopupMenuCallbackListener* target);
    void RemoveTarget(CPopupMenuCallbackListener* target);
    void modalStateFinished(int result) override;

private:
    int tag_ = 0;
    std::vector<CPopupMenuCallbackListener*> targets_;
};

// Menu results the host layer handles itself.
enum QVTMenuResult : int {
    kMenuHoldUntilClicked = 1,
    kMenuHoldFiveSeconds = 2,
    kMenuHoldTwoSeconds = 3,
    kMenuAbout = 4,
};

class QVT_GUI : public GruelGUI,
                public CPopupMenuCallbackListener,
                public ThreadSafeDataListener,
                public juce::ChangeListener {
public:
    QVT_GUI(juce::LookAndFeel* lookAndFeel, Soup::IGUI_Listener_v1* listener);
    ~QVT_GUI() override;

    virtual juce::Rectangle<int> GetMenuHotArea() { return {10, 10, 68, 21}; }
    virtual void OnGuiPreferencesChanged() {}
    virtual void AddExtraMenuItems() {}
    virtual void HandleExtraMenuResult(int) {}
    virtual void SetClipLightHoldTime(int) {}

    void Initialise() override;
    int GetNumMeterValues() override { return 0; }
    void mouseDown(const juce::MouseEvent& e) override;
    void PopupMenuResult(int result, int tag) override;
    void DataCommand(int command) override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    // The menu as built for the last click in the hot area; empty when closed.
    const juce::PopupMenu& GetPopupMenu() const { return menu_; }
    bool IsMenuOpen() const;

protected:
    juce::PopupMenu& Menu() { return menu_; }

private:
    void HandleMenuResult(int result);
    void ApplyHoldTimePreference();

    juce::PopupMenu menu_;
    CPopupMenuCallback* pending_ = nullptr;
};
