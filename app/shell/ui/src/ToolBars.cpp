// The five tool bars: creation from their tables, the edit bar's image
// switch and the marker bar's press commands.
#include "shellui/ToolBars.h"

#include "resource_mainframe.h"
#include "winui/WinUser.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CQVTToolBar, CToolBar)
IMPLEMENT_DYNAMIC(CQVTMainToolBar, CQVTToolBar)
IMPLEMENT_DYNAMIC(CQVTWaveEditToolBar, CQVTToolBar)
IMPLEMENT_DYNAMIC(CQVTWaveProcessToolBar, CQVTToolBar)
IMPLEMENT_DYNAMIC(CQVTMarkerToolBar, CQVTToolBar)

namespace {

constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY |
                            CBRS_SIZE_DYNAMIC;
constexpr int kImageWidth = 18;
constexpr COLORREF kTransparent = RGB(255, 0, 255);

// The context-help button closes the table; only the Japanese user
// interface shows it.
const UINT kMainButtons[] = {
    IDM_FILE_NEW, IDM_FILE_OPEN,  IDM_FILE_SAVE,      IDM_FILE_SAVE_AS, ID_SEPARATOR,     IDM_FILE_IMPORT_MIDI,
    ID_SEPARATOR, IDM_VIEW_MIXER, IDM_TOOL_PLAYLIST, IDM_CONTEXT_HELP,
};
const UINT kEditButtons[] = {
    IDM_EDIT_UNDO,        IDM_EDIT_REDO,         IDM_EDIT_UNDO_HISTORY,  ID_SEPARATOR,
    IDM_EDIT_CUT,         IDM_EDIT_TRIM,         IDM_EDIT_COPY,          IDM_EDIT_PASTE,
    IDM_EDIT_MERGE,       IDM_EDIT_ERASE,        ID_SEPARATOR,           IDM_EDIT_ZERO_INWARD,
    IDM_EDIT_ZERO_OUTWARD, ID_SEPARATOR,         IDM_VIEW_NEXT_RULER_UNIT, IDM_VIEW_DISPLAY_ALL,
    ID_SEPARATOR,         IDM_CURSOR_EDIT,       IDM_CURSOR_ZOOM,        IDM_CURSOR_HAND,
    IDM_CURSOR_PEN,       ID_SEPARATOR,          IDM_CURSOR_AUTOMATION,  IDM_OVERVIEW_VOLUME,
    IDM_OVERVIEW_PAN,
};
const UINT kProcessButtons[] = {
    IDM_PROCESS_GAIN,     IDM_PROCESS_NORMALIZE, IDM_PROCESS_FADE_IN,
    IDM_PROCESS_FADE_OUT, IDM_PROCESS_SILENCE,   IDM_PROCESS_RESTORATION,
};
const UINT kMarkerButtons[] = {
    IDM_MARKER_ADD_BUTTON, IDM_MARKER_ADD_DIVISION_BUTTON, ID_SEPARATOR,    IDM_MARKER_TOP,
    IDM_MARKER_PREVIOUS,   IDM_MARKER_NEXT,                IDM_MARKER_END,  IDM_MARKER_LIST,
};

bool JapaneseUi()
{
    return ::GetUserDefaultUILanguage() == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
}

} // namespace

BOOL CQVTToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CToolBar::Create(pParentWnd, dwStyle | CBRS_GRIPPER, nID))
        return FALSE;
    ModifyStyle(0, TBSTYLE_FLAT);
    return TRUE;
}

BOOL CQVTToolBar::SetNormalImages(UINT bitmapId)
{
    CImageList images;
    if (!images.Create(bitmapId, kImageWidth, 0, kTransparent))
        return FALSE;
    GetToolBarCtrl().SetImageList(&images);
    return TRUE;
}

BOOL CQVTToolBar::SetDisabledImages(UINT bitmapId)
{
    CImageList images;
    if (!images.Create(bitmapId, kImageWidth, 0, kTransparent))
        return FALSE;
    GetToolBarCtrl().SetDisabledImageList(&images);
    return TRUE;
}

BOOL CQVTToolBar::CreateWithTable(CFrameWnd* frame, UINT id, UINT normalBitmap, UINT disabledBitmap,
                                  const UINT* buttons, int count)
{
    if (!Create(frame, kBarStyle, id) || !SetNormalImages(normalBitmap) || !SetDisabledImages(disabledBitmap) ||
        !SetButtons(buttons, count))
        return FALSE;
    SetSizes(CSize(25, 23), CSize(18, 17));
    return TRUE;
}

CWnd* CQVTToolBar::CommandTarget() const
{
    if (IsFloating())
        return const_cast<CQVTToolBar*>(this);
    return m_pDockSite;
}

BOOL CQVTMainToolBar::CreateBar(CFrameWnd* frame)
{
    const int count = static_cast<int>(std::size(kMainButtons)) - (JapaneseUi() ? 0 : 1);
    return CreateWithTable(frame, MainToolBarId, IDB_TOOLBAR_MAIN, IDB_TOOLBAR_MAIN_OFF, kMainButtons, count);
}

BOOL CQVTWaveEditToolBar::CreateBar(CFrameWnd* frame)
{
    return CreateWithTable(frame, EditToolBarId, IDB_TOOLBAR_EDIT, IDB_TOOLBAR_EDIT_OFF, kEditButtons,
                           static_cast<int>(std::size(kEditButtons)));
}

void CQVTWaveEditToolBar::UseStandardImages()
{
    SetNormalImages(IDB_TOOLBAR_EDIT);
    Invalidate(TRUE);
}

void CQVTWaveEditToolBar::UseAlternateImages()
{
    SetNormalImages(IDB_TOOLBAR_EDIT_ALT);
    Invalidate(TRUE);
}

BOOL CQVTWaveProcessToolBar::CreateBar(CFrameWnd* frame)
{
    return CreateWithTable(frame, ProcessToolBarId, IDB_TOOLBAR_PROCESS, IDB_TOOLBAR_PROCESS_OFF, kProcessButtons,
                           static_cast<int>(std::size(kProcessButtons)));
}

BEGIN_MESSAGE_MAP(CQVTMarkerToolBar, CQVTToolBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL CQVTMarkerToolBar::CreateBar(CFrameWnd* frame)
{
    return CreateWithTable(frame, MarkerToolBarId, IDB_TOOLBAR_MARKER, IDB_TOOLBAR_MARKER_OFF, kMarkerButtons,
                           static_cast<int>(std::size(kMarkerButtons)));
}

void CQVTMarkerToolBar::PostPressCommand(CPoint point)
{
    const int index = GetToolBarCtrl().HitTest(&point);
    if (index < 0)
        return;
    // The buttons' own commands are empty in the editor: the marker is
    // added on the press, not on the release.
    UINT command = 0;
    switch (GetItemID(index)) {
    case IDM_MARKER_ADD_BUTTON:
        command = IDM_MARKER_ADD;
        break;
    case IDM_MARKER_ADD_DIVISION_BUTTON:
        command = IDM_MARKER_ADD_DIVISION;
        break;
    default:
        return;
    }
    if (CWnd* target = CommandTarget())
        target->PostMessage(WM_COMMAND, command, 0);
}

void CQVTMarkerToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    PostPressCommand(point);
    CQVTToolBar::OnLButtonDown(nFlags, point);
}

void CQVTMarkerToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    PostPressCommand(point);
    CQVTToolBar::OnLButtonDblClk(nFlags, point);
}
