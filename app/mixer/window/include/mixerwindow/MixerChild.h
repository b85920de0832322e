// The mixer's client window: it holds the skins, the two strips, the insert
// popup, the value-entry popup and the slot-name hint; forwards painting and
// the mouse to the strips and refreshes them in idle time.
#pragma once

#include "mixerwindow/MixerSkins.h"
#include "mixerwindow/MixerStrip.h"
#include "shellui/FloatEditWnd.h"
#include "shellui/PopupTextWnd.h"
#include "shellui/PopupTreeWnd.h"

#include <array>
#include <memory>

class CQVTAudioChMixerFrame;

class CQVTAudioChMixerChild90 : public CWnd, public MixerStripOwner {
public:
    static constexpr UINT_PTR kMeterTimer = 204;

    CQVTAudioChMixerChild90() = default;
    ~CQVTAudioChMixerChild90() override;

    BOOL CreateClient(CQVTAudioChMixerFrame* owner, const RECT& rect);
    // Twice the first strip's width by its height.
    CSize StripsExtent() const;
    CQVTAudioMixerUnit* Strip(int index) const { return strips_[static_cast<std::size_t>(index)].get(); }

    void RefreshSlots();
    void RefreshMeters();
    // The strips show the faders and pans the mixer state holds.
    void SyncStripsFromState();
    void ShowInsertMenu(int slot);
    void OnInsertCommand(UINT command);
    void Freeze();
    CPopupTreeWnd& InsertPopup() { return insertPopup_; }
    CQVTFloatEditWnd& ValuePopup() { return valuePopup_; }
    int CurrentInsertSlot() const { return currentSlot_; }

    // MixerStripOwner
    CWnd* StripWindow() override { return this; }
    MixerSkins& Skins() override { return skins_; }
    std::string CurrentChainName() const override;
    void SelectPreviousChain() override;
    void SelectNextChain() override;
    void StripValuesChanged() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int OnCreateClient();
    void OnPaintClient();
    void OnButtonDown(CPoint point);
    void OnMouseMoved(CPoint point);
    void OnButtonUp(CPoint point);
    void OnValueEntered();
    void HidePopups();
    void OpenValuePopup(int kind, CRect box, int value, int minimum, int maximum, int digits);
    int StripAt(CPoint point) const;

    CQVTAudioChMixerFrame* owner_ = nullptr;
    MixerSkins skins_;
    std::array<std::unique_ptr<CQVTAudioMixerUnit>, 2> strips_;
    CPopupTreeWnd insertPopup_;
    CQVTFloatEditWnd valuePopup_;
    CPopupTextWnd hint_;
    int currentStrip_ = -1;
    int capturedStrip_ = -1;
    bool capturing_ = false;
    int currentSlot_ = 0;
    int editedKind_ = kFaderId;
};
