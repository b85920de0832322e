// The restoration chain's panel: four slot choosers with their editor
// switches, Preview, Apply, Load, Save, Close (and Help in Japanese).
#pragma once

#include "effectpanels/RestorationEditor.h"
#include "shellui/BitmapButtons.h"
#include "shellui/QvtBitmap.h"
#include "winui/Controls.h"

#include <array>
#include <string>

class CQVTKavlenNRDialog : public CWnd {
public:
    static constexpr UINT kPreviewTimer = 100;
    static constexpr UINT kEditFirst = 1735;
    static constexpr UINT kApply = 1;
    static constexpr UINT kClose = 2;
    static constexpr UINT kPreview = 1739;
    static constexpr UINT kSave = 1740;
    static constexpr UINT kLoad = 1741;
    static constexpr UINT kHelp = 1742;
    static constexpr UINT kSlotFirst = 1731;

    BOOL CreatePanel(CWnd* frame);
    CSize PanelSize() const { return size_; }

    bool Previewing() const { return previewing_; }
    RestorationEditor* PreviewEditor() const { return previewEditor_; }
    void StopPreview();
    // Every position back to "None", as for documents below 44.1 kHz.
    void ResetSlots();
    // The chooser of a position: 0..3, or -1 with no choice.
    int Choice(int position) const;
    // Shows the choice (255 or beyond: no choice) and loads its effect.
    void Choose(int position, int effect);
    // Hides the editors and stops the preview (the frame hides itself).
    void PrepareToHide();
    // The enabling rule of the idle pass.
    void UpdateSwitches();

    // The switches' work, reachable by tests.
    void TogglePreview();
    void Apply();
    void SavePresetTo(const std::string& path);
    void LoadPresetFrom(const std::string& path);
    const std::string& PresetPath() const { return presetPath_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int OnCreatePanel();
    void OnSwitch(UINT id);
    void OnSlotChanged(int position);
    void OnOperationEnd(WPARAM wParam);
    void OpenEditor(int position);
    void SetCaptionFromPath();
    void Paint();

    std::array<CComboBox, 4> slots_;
    std::array<CQVTBitmapSwitch2, 4> edit_;
    CQVTBitmapSwitch2 apply_, preview_, close_, load_, save_, help_;
    CQVTBitmap back_, editArt_, applyArt_, applyOff_, previewArt_, previewOn_, previewOff_, closeArt_, loadArt_,
        loadOff_, saveArt_, saveOff_, helpArt_;
    CSize size_{260, 345};
    CWnd* frame_ = nullptr;
    RestorationEditor* previewEditor_ = nullptr;
    bool previewing_ = false;
    bool available_ = true;
    std::string presetPath_;
};
