// The codec messages as message boxes with texts from the string table.
#include "document/CodecMessages.h"

#include "winui/afxwin.h"

namespace {

bool ShowBox(unsigned textId, bool question)
{
    const UINT type = question ? (MB_OKCANCEL | MB_ICONQUESTION) : (MB_OK | MB_ICONEXCLAMATION);
    return AfxMessageBox(textId, type) == IDOK;
}

} // namespace

void InstallCodecMessageBoxes()
{
    SetCodecMessageHandler(ShowBox);
}
