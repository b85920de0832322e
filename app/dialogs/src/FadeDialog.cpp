#include "dialogs/FadeDialog.h"

#include "resource_editing_dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

namespace {

// Kept for the run, not saved.
double g_lastCurve[2] = {2.0, 2.0};
FadeLevels g_lastLevels[2] = {{0, 100}, {100, 0}};

int Direction(int direction)
{
    return direction == FADE_OUT ? FADE_OUT : FADE_IN;
}

} // namespace

FadeLevels GetLastFadeLevels(int direction)
{
    return g_lastLevels[Direction(direction)];
}

void SetLastFadeLevels(int direction, const FadeLevels& levels)
{
    g_lastLevels[Direction(direction)] = levels;
}

BEGIN_MESSAGE_MAP(CFadeCurvePreview, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CFadeCurvePreview::Attach(double* curve, void (*changed)(void*, double), void* context)
{
    curve_ = curve;
    changed_ = changed;
    context_ = context;
}

FadePreviewGeometry CFadeCurvePreview::Geometry() const
{
    CRect client;
    GetClientRect(&client);
    return FadePreviewGeometry{client.Width(), client.Height(), fadeOut_};
}

void CFadeCurvePreview::PlaceOpeningHandle()
{
    Geometry().OpeningHandle(*curve_, &handleX_, &handleY_);
    Invalidate();
}

void CFadeCurvePreview::OnPaint()
{
    CPaintDC dc(this);
    const FadePreviewGeometry g = Geometry();
    const int b = g.height / 9 / 2;
    dc.FillSolidRect(1, 1, g.width - 1, g.height - 1, RGB(192, 192, 192));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&black);
    dc.MoveTo(1, fadeOut_ ? b : g.height - b);
    for (int i = 2; i <= g.width - 2; ++i)
        dc.LineTo(i, g.CurveY(i, *curve_));
    CBrush* oldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
    dc.Rectangle(std::max(1, handleX_ - 4), handleY_ - 4, std::min(g.width - 1, handleX_ + 4), handleY_ + 4);
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
}

bool CFadeCurvePreview::Inside(CPoint point) const
{
    const FadePreviewGeometry g = Geometry();
    return point.x > 0 && point.x < g.width && point.y > 10 && point.y < g.height;
}

void CFadeCurvePreview::EditFrom(CPoint point)
{
    double k = 0.0;
    if (!Geometry().CurveThrough(point.x, point.y, &k, &handleX_, &handleY_))
        return;
    *curve_ = k;
    if (changed_)
        changed_(context_, k);
    Invalidate();
}

void CFadeCurvePreview::OnLButtonDown(UINT, CPoint point)
{
    if (!Inside(point))
        return;
    EditFrom(point);
    dragging_ = true;
    SetCapture();
}

void CFadeCurvePreview::OnMouseMove(UINT, CPoint point)
{
    if (dragging_ && Inside(point))
        EditFrom(point);
}

void CFadeCurvePreview::OnLButtonUp(UINT, CPoint)
{
    if (!dragging_)
        return;
    dragging_ = false;
    ReleaseCapture();
}

BEGIN_MESSAGE_MAP(CQVTFadeInOutDialog, CQVTDialog)
ON_EN_CHANGE(IDC_FADE_START, &CQVTFadeInOutDialog::OnStartChanged)
ON_EN_CHANGE(IDC_FADE_END, &CQVTFadeInOutDialog::OnEndChanged)
END_MESSAGE_MAP()

CQVTFadeInOutDialog::CQVTFadeInOutDialog(CWnd* parent, double* curve, int direction, bool keepCurve)
    : CQVTDialog(IDD_FADE_IN_OUT, parent), curve_(curve), direction_(Direction(direction)), keepCurve_(keepCurve),
      preview_(direction_ == FADE_OUT)
{
    if (!keepCurve_)
        *curve_ = g_lastCurve[direction_];
}

void CQVTFadeInOutDialog::CurveChanged(void* self, double curve)
{
    auto* dialog = static_cast<CQVTFadeInOutDialog*>(self);
    if (!dialog->keepCurve_)
        g_lastCurve[dialog->direction_] = curve;
}

BOOL CQVTFadeInOutDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SetWindowText(winui::LoadResourceString(direction_ == FADE_OUT ? IDS_FADE_OUT : IDS_FADE_IN).c_str());
    preview_.SubclassDlgItem(IDC_FADE_PREVIEW, this);
    preview_.Attach(curve_, &CurveChanged, this);
    preview_.PlaceOpeningHandle();
    const FadeLevels levels = g_lastLevels[direction_];
    for (const auto& [edit, spin, value] : {std::tuple{IDC_FADE_START, IDC_FADE_START_SPIN, levels.start},
                                            std::tuple{IDC_FADE_END, IDC_FADE_END_SPIN, levels.end}}) {
        SendDlgItemMessage(edit, EM_LIMITTEXT, 3);
        SendDlgItemMessage(spin, UDM_SETRANGE32, 0, 100);
        SendDlgItemMessage(spin, UDM_SETPOS32, 0, value);
        SetDlgItemText(edit, std::to_string(value).c_str());
    }
    ready_ = true;
    return TRUE;
}

void CQVTFadeInOutDialog::OnStartChanged()
{
    LimitLevel(IDC_FADE_START, IDC_FADE_START_SPIN);
}

void CQVTFadeInOutDialog::OnEndChanged()
{
    LimitLevel(IDC_FADE_END, IDC_FADE_END_SPIN);
}

int CQVTFadeInOutDialog::ReadLevel(int edit) const
{
    std::string text;
    GetDlgItemText(edit, text);
    return static_cast<int>(std::clamp(std::strtol(text.c_str(), nullptr, 10), 0L, 100L));
}

void CQVTFadeInOutDialog::LimitLevel(int edit, int spin)
{
    if (!ready_)
        return;
    BOOL error = FALSE;
    SendDlgItemMessage(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error));
    if (error)
        SetDlgItemText(edit, std::to_string(ReadLevel(edit)).c_str());
}

void CQVTFadeInOutDialog::OnOK()
{
    const FadeLevels levels{ReadLevel(IDC_FADE_START), ReadLevel(IDC_FADE_END)};
    if (direction_ == FADE_IN && levels.start > levels.end) {
        AfxMessageBox(IDS_FADE_IN_ORDER, MB_OK | MB_ICONWARNING);
        return;
    }
    if (direction_ == FADE_OUT && levels.start < levels.end) {
        AfxMessageBox(IDS_FADE_OUT_ORDER, MB_OK | MB_ICONWARNING);
        return;
    }
    g_lastLevels[direction_] = levels;
    EndDialog(IDOK);
}
