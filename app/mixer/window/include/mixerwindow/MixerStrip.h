// One strip of the channel mixer: drawn controls in its owner's client area.
// The output strip carries the master fader and pan, the trim knob, the eight
// insert slots (rack slots 0-7) with bypass and editor switches, the freeze
// button and the automation switches; the input strip the input fader and
// pan, the chain name and the chain buttons. Each has a stereo meter.
#pragma once

#include "mixerwindow/MixerSkins.h"
#include "shellui/DrawnControls.h"

#include <array>
#include <string>

// What a strip asks of the window it lives in.
class MixerStripOwner {
public:
    virtual CWnd* StripWindow() = 0;
    virtual MixerSkins& Skins() = 0;
    virtual std::string CurrentChainName() const = 0;
    virtual void SelectPreviousChain() = 0;
    virtual void SelectNextChain() = 0;
    // A fader or pan of a strip moved (after the engine got it).
    virtual void StripValuesChanged() = 0;

protected:
    ~MixerStripOwner() = default;
};

enum MixerControlId {
    kEditorSwitch0 = 100,
    kBypassSwitch0 = 108,
    kFaderId = 116,
    kPanId = 117,
    kFreezeId = 118,
    kReadId = 119,
    kWriteId = 120,
    kTrimId = 121,
    kChainOnId = 122,
    kChainOffId = 123,
    kChainPreviousId = 124,
    kChainNextId = 125,
    kChainSaveId = 126,
};

// Hit codes of a press, as the owner acts on them.
enum MixerHit {
    kHitNothing = 0,
    kHitFader = 1,
    kHitPan = 2,
    kHitSlot0 = 3,
    kHitFaderValue = 11,
    kHitPanValue = 12,
    kHitFreeze = 13,
    kHitBypass = 15,
    kHitEditor0 = 22,
    kHitRead = 30,
    kHitWrite = 31,
    kHitTrim = 32,
    kHitTrimValue = 33,
    kHitChainOn = 34,
    kHitChainOff = 35,
    kHitChainPrevious = 36,
    kHitChainNext = 37,
    kHitChainSave = 38,
    kHitChainName = 39,
};

// One meter bar: lit height = bar height x value / 255.
struct MixerMeterBar {
    CRect rect;
    int value = 0;
    int litHeight = 0;
    int drawnHeight = 255;
    void Take(int source);
    // Draws when forced or when the lit height changed.
    void Paint(CDC& target, CQVTBitmap& meter, bool force);
};

class CQVTAudioMixerUnit {
public:
    CQVTAudioMixerUnit(int x, int y, MixerStripOwner* owner, bool input);
    virtual ~CQVTAudioMixerUnit() = default;
    CQVTAudioMixerUnit(const CQVTAudioMixerUnit&) = delete;
    CQVTAudioMixerUnit& operator=(const CQVTAudioMixerUnit&) = delete;

    bool IsInputStrip() const { return input_; }
    const CRect& StripRect() const { return stripRect_; }
    void Paint(CDC& dc);
    int OnLButtonDown(CPoint point, CDC& dc);
    int OnMouseMove(CPoint point, CDC& dc);
    int OnLButtonUp(CPoint point, CDC& dc);
    // The slot switches follow the plug-in host; the meters their sources.
    void DrawInsertSlots(CDC& dc);
    void UpdateMeters(CDC& dc);

    CRect GetFaderValueRect() const { return Owner(kFaderValueBox); }
    CRect GetPanValueRect() const { return Owner(kPanValueBox); }
    CRect GetTrimValueRect() const { return Owner(kTrimValueBox); }
    CRect GetChainNameRect() const { return Owner(kChainNameBox); }
    BOOL GetSlotNameRect(int slot, CRect* out) const;
    BOOL GetSlotRowRect(int slot, CRect* out) const;
    // 116 fader, 117 pan, 121 trim: set, drawn and passed on.
    void SetControlValue(int id, float value, CDC* dc);
    // Set without telling the engine (the value came from it).
    void ShowControlValue(int id, float value);
    float GetControlValue(int id) const;
    int GetSwitchState(int id) const;
    void SetFreezeOff(CDC* dc);
    void EnableSlotSwitch(int slot);
    std::string GetSlotName(int slot) const;
    bool IsSlotNameTooWide(int slot) const { return tooWide_[static_cast<std::size_t>(slot)]; }
    CRect SlotHintRect(int slot) const { return hintRects_[static_cast<std::size_t>(slot)]; }
    int MeterValue(int channel) const { return meter_[static_cast<std::size_t>(channel)].value; }

    static bool IsSlotLoaded(int slot);
    static bool IsSlotActive(int slot);
    static bool IsSlotEditorOpen(int slot);

private:
    static constexpr RECT kFaderValueBox{55, 226, 95, 240};
    static constexpr RECT kPanValueBox{55, 210, 95, 224};
    static constexpr RECT kTrimValueBox{67, 361, 105, 375};
    static constexpr RECT kChainNameBox{10, 86, 93, 105};

    static void ControlCallback(int id, float value, void* user);
    void OnControlChanged(int id, float value);
    CRect Owner(const RECT& r) const;
    CQVTDrawnSwitch* SwitchOf(int id);
    void DrawTexts(CDC& dc);
    void DrawValue(CDC& dc, const RECT& box, const std::string& text, bool minusInfinity);
    void DrawSlotNames(CDC& dc);
    void PaintMeters(CDC& dc, bool force);
    void ToggleSwitch(CQVTDrawnSwitch& sw, CDC& dc);

    MixerStripOwner* owner_;
    bool input_;
    bool ready_ = false;
    CPoint origin_;
    CRect stripRect_;
    CQVTDrawnSlider fader_;
    CQVTDrawnKnob pan_;
    CQVTDrawnKnob trim_;
    std::array<CQVTDrawnSwitch, 8> bypass_{};
    std::array<CQVTDrawnSwitch, 8> editor_{};
    CQVTDrawnSwitch freeze_, read_, write_;
    CQVTDrawnSwitch chainOn_, chainOff_, chainPrevious_, chainNext_, chainSave_;
    std::array<bool, 8> tooWide_{};
    std::array<CRect, 8> hintRects_{};
    std::array<MixerMeterBar, 2> meter_{};
    CQVTDrawnSwitch* pressedButton_ = nullptr;
};
