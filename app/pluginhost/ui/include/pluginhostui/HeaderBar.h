// The header bar over a plug-in's editor, as the slot editor window and the
// effect dialog both carry it: the program's name with its menu and rename
// edit, bypass, previous and next program, and the bank and program files
// (preset browse and save for a VST 3 plug-in). The window owns it, places
// its controls by a layout, and hands it clicks, switches and painting.
#pragma once

#include "pluginhostui/MemoEdit.h"
#include "shellui/BitmapButtons.h"
#include "shellui/QvtBitmap.h"
#include "winui/afxwin.h"

#include <string>

class PluginInstance;
class CVST3PresetBrowser;

enum HeaderSwitchId : UINT {
    kHeaderLoadProgram = 120,
    kHeaderSaveProgram = 121,
    kHeaderLoadBank = 122,
    kHeaderSaveBank = 123,
    kHeaderBypass = 126,
    kHeaderPreviousProgram = 128,
    kHeaderNextProgram = 129,
};
constexpr UINT kFirstProgramCommand = 31000;
constexpr UINT kLastProgramCommand = 31500;

struct HeaderBarLayout {
    UINT barImage, vst3BarImage;
    CRect nameArea;
    CPoint nameAt;
    UINT renameId, renameCommand;
    CRect bypass, previous, next;
    CRect presetBrowse, presetSave;
    CRect loadBank, saveBank, loadProgram, saveProgram;
    // A client wider than the bar is filled with strips of this width copied
    // from stripSource (-1: the bar's last columns), then the last 5 columns.
    int stripSource, stripWidth;
    // Used before the bar's image is loaded.
    int defaultWidth;
};

// What a switch of the bar did, for the window to follow.
enum class HeaderSwitchOutcome { NotABarSwitch, Done, ProgramChanged, FileLoaded };

class PluginHeaderBar {
public:
    // The images the bar's switches share; the window may use them for its own.
    struct Images {
        CQVTBitmap fileLoad, fileSave, next, previous, powerOn, powerOff, presetBrowse, presetSave;
    };

    // Loads the images and creates the rename edit and the switches in owner.
    void Create(CWnd* owner, PluginInstance* instance, const HeaderBarLayout& layout);
    static void CreateSwitch(CQVTBitmapSwitch2& control, CWnd* owner, UINT id, const CRect& rect, CQVTBitmap* off,
                             CQVTBitmap* on, int state);

    int Width() const;
    int Height() const;
    const CRect& NameArea() const { return layout_.nameArea; }
    const std::string& ProgramName() const { return programName_; }
    CQVTMemoEdit& RenameEdit() { return rename_; }
    CQVTBitmapSwitch2* Switch(UINT id);
    bool IsVst3() const;
    // A VST 3 plug-in without programs: its preset files stand in for them.
    bool ShowsVst3Presets() const;

    // Reads the current program's (or VST 3 preset's) name; true when it
    // changed. The name area is redrawn when it changed, or always if asked.
    bool ReadProgramName(bool redrawAlways);
    void HideRename();
    // A left click in the name area: the program menu (ids 31000 + i), or the
    // preset browser for preset files. False outside the name area.
    bool ClickName(CPoint point);
    void BuildProgramMenu(CMenu& menu) const;
    // A right click in the name area starts renaming the current program.
    bool StartRename(CPoint point);
    // Enter in the rename edit: the program takes the text.
    void EndRename();
    void SelectProgram(UINT command);
    // filesRefused: the file and preset switches do nothing (a preview runs).
    HeaderSwitchOutcome RunSwitch(UINT id, LPARAM state, bool filesRefused);
    void Paint(CDC& dc);

private:
    CVST3PresetBrowser* OpenBrowserAt(const CRect& clientRect);

    CWnd* owner_ = nullptr;
    PluginInstance* instance_ = nullptr;
    HeaderBarLayout layout_{};
    CQVTMemoEdit rename_;
    Images images_;
    CQVTBitmap bar_;
    CQVTBitmapSwitch2 loadProgram_, saveProgram_, loadBank_, saveBank_, bypass_, previousProgram_, nextProgram_;
    std::string programName_;
};

// The dark grey under the bar and around the editor.
BOOL FillHeaderBackground(CDC* dc);
