#include "editorviews/EnvelopeRangeCommand.h"

#include "editorviews/EnvelopeRangeDialog.h"

bool RunEnvelopeSelectRange(CWnd* parent, EnvelopeEditor& editor, std::int64_t length, std::uint32_t rate)
{
    std::int64_t start = 0, end = 0;
    CEnvelopeSelectRangeDlg dialog(parent, &start, &end, length, rate);
    if (dialog.DoModal() != IDOK || start == -1 || end == -1)
        return false;
    editor.SelectFrameRange(start, end);
    return true;
}
