#include "shellui/OptionsSheet.h"

#include "shellui/HelpTopics.h"
#include "shellui/OptionsAppAccess.h"

CQVTAppOptionPropSheet::CQVTAppOptionPropSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CQVTPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    m_psh.dwFlags |= PSH_HASHELP;
    AddPage(&general_);
    AddPage(&recording_);
    AddPage(&folder_);
    AddPage(&cdWriter_);
    if (TouchDigitizerReady()) {
        touch_ = std::make_unique<CQVTTouchSettingPage>();
        AddPage(touch_.get());
    }
}

CQVTAppOptionPropSheet::~CQVTAppOptionPropSheet() = default;

BOOL CQVTAppOptionPropSheet::OnInitDialog()
{
    const BOOL result = CQVTPropertySheet::OnInitDialog();
    if (!OptionsJapaneseUi())
        if (CWnd* help = GetDlgItem(IDHELP))
            help->ShowWindow(SW_HIDE);
    buttons_.SetSheet(this);
    buttons_.CenterSheetButtons();
    return result;
}

BOOL CQVTAppOptionPropSheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && pHandlerInfo == nullptr && nID == IDHELP) {
        ShowProgramManual(this);
        return TRUE;
    }
    return CQVTPropertySheet::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
