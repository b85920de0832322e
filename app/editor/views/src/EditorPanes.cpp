#include "editorviews/EditorPanes.h"

#include "editorviews/WaveEditorView.h"
#include "editorviews/WaveViewFrame.h"
#include "shellui/RulerUnits.h"

#include <algorithm>
#include <utility>

namespace {

CFont* DefaultGuiFont()
{
    return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

InfoUnit CurrentInfoUnit()
{
    if (HorizontalRulerUnit.beats)
        return InfoUnit::Beats;
    return HorizontalRulerUnit.samples ? InfoUnit::Samples : InfoUnit::Time;
}

} // namespace

IMPLEMENT_DYNCREATE(CQVTWaveEditorSplitterWnd, CQVTSplitterWnd)

BEGIN_MESSAGE_MAP(CQVTWaveEditorSplitterWnd, CQVTSplitterWnd)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CQVTWaveEditorSplitterWnd::CQVTWaveEditorSplitterWnd()
{
    m_cxSplitterGap = 5;
    m_cySplitterGap = 5;
}

void CQVTWaveEditorSplitterWnd::OnSetFocus(CWnd*)
{
    if (CWnd* frame = GetParentFrame())
        frame->SetFocus();
}

BOOL CreateManagerWindow(CQVTWaveEditor* view, WaveViewFrame* frame, CWnd* parent, std::int64_t start,
                         std::int64_t end)
{
    if (!view)
        return FALSE;
    view->SetFrame(frame);
    view->SetHighlightRange(start, end);
    return view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, 0);
}

IMPLEMENT_DYNCREATE(CQVTWaveEditorManagerWindow1, CQVTWnd)

BEGIN_MESSAGE_MAP(CQVTWaveEditorManagerWindow1, CQVTWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CQVTWaveEditorManagerWindow1::Attach(WaveViewFrame* frame, std::int64_t start, std::int64_t end)
{
    return CreateManagerWindow(view_, frame, this, start, end);
}

void CQVTWaveEditorManagerWindow1::OnSize(UINT nType, int cx, int cy)
{
    CQVTWnd::OnSize(nType, cx, cy);
    if (view_ && view_->m_hWnd) {
        view_->MoveWindow(0, 0, cx, cy);
        view_->Invalidate(FALSE);
    }
}

IMPLEMENT_DYNCREATE(CQVTWaveEditorManagerWindow2, CQVTWnd)

BEGIN_MESSAGE_MAP(CQVTWaveEditorManagerWindow2, CQVTWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CQVTWaveEditorManagerWindow2::CQVTWaveEditorManagerWindow2()
{
    CDC measure;
    measure.CreateCompatibleDC(nullptr);
    CFont* old = measure.SelectObject(DefaultGuiFont());
    const CSize a = measure.GetTextExtent("A", 1);
    measure.SelectObject(old);
    textWidth_ = a.cx;
    textHeight_ = a.cy;
}

BOOL CQVTWaveEditorManagerWindow2::Attach(WaveViewFrame* frame, std::int64_t start, std::int64_t end)
{
    frame_ = frame;
    return CreateManagerWindow(view_, frame, this, start, end);
}

void CQVTWaveEditorManagerWindow2::OnSize(UINT nType, int cx, int cy)
{
    CQVTWnd::OnSize(nType, cx, cy);
    if (view_ && view_->m_hWnd) {
        view_->MoveWindow(0, 0, cx, std::max(0, cy - 2 * textHeight_));
        view_->Invalidate(FALSE);
    }
}

void CQVTWaveEditorManagerWindow2::OnPaint()
{
    CPaintDC dc(this);
    GetClientRect(&infoRect_);
    infoRect_.top = infoRect_.bottom - 2 * textHeight_;
    DrawInfoLine(&dc, true);
}

void CQVTWaveEditorManagerWindow2::RedrawInfo()
{
    if (!m_hWnd)
        return;
    // Only the strip changes: the panes above are not shown again.
    CClientDC dc(this);
    dc.IntersectClipRect(&infoRect_);
    DrawInfoLine(&dc, false);
}

BOOL CQVTWaveEditorManagerWindow2::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return frame_ ? frame_->OnWheel(nFlags, zDelta, pt) : FALSE;
}

void CQVTWaveEditorManagerWindow2::DrawInfoLine(CDC* dc, bool paint)
{
    ++paintCounter_;
    const bool throttled = frame_ && frame_->ThrottlesInfoLine();
    if (!throttled || paintCounter_ % 3 == 0) {
        InfoLineState state;
        if (frame_)
            frame_->GatherInfoLine(&state);
        if (view_) {
            view_->GetSelection(&state.selectionStart, &state.selectionEnd);
            state.cursor = view_->GetCursorFrame();
            state.framesPerPixel = view_->framesPerPixel();
        }
        InfoLineTexts texts = BuildInfoLine(state, CurrentInfoUnit());
        if (paint || texts != shown_)
            PaintInfoTexts(dc, texts, paint ? nullptr : &shown_);
        shown_ = std::move(texts);
    }
    if (frame_)
        frame_->RefreshTransportPosition();
}

// While playing only the position changes, a run of the main text between
// two spaces: the band is drawn again from midway through the space before it
// to midway through the space after, when both texts put that space at the
// same place. Any other change draws the whole band.
CRect CQVTWaveEditorManagerWindow2::ChangedInfoArea(CDC& dc, const InfoLineTexts& before,
                                                    const InfoLineTexts& after) const
{
    const CRect whole(infoRect_);
    const std::string& was = before.main;
    const std::string& is = after.main;
    if (before.zoom != after.zoom || before.recording != after.recording || was.size() != is.size())
        return whole;
    std::size_t first = 0;
    while (first < is.size() && was[first] == is[first])
        ++first;
    std::size_t last = is.size();
    while (last > first && was[last - 1] == is[last - 1])
        --last;
    if (first == 0 || first == is.size())
        return whole;
    const std::size_t from = is.rfind(' ', first - 1);
    const std::size_t to = is.find(' ', last);
    if (from == std::string::npos || to == std::string::npos)
        return whole;
    const auto width = [&dc](const std::string& text, std::size_t count) {
        return dc.GetTextExtent(text.c_str(), static_cast<int>(count)).cx;
    };
    if (width(was, to) != width(is, to))
        return whole;
    const int x = infoRect_.left + 3 * textWidth_;
    const int left = x + (width(is, from) + width(is, from + 1)) / 2;
    const int right = x + (width(is, to) + width(is, to + 1)) / 2;
    return CRect(left, infoRect_.top, right, infoRect_.bottom);
}

void CQVTWaveEditorManagerWindow2::PaintInfoTexts(CDC* dc, const InfoLineTexts& texts, const InfoLineTexts* before)
{
    const int saved = dc->SaveDC();
    CFont* oldFont = dc->SelectObject(DefaultGuiFont());
    if (before) {
        const CRect area = ChangedInfoArea(*dc, *before, texts);
        dc->IntersectClipRect(&area);
    }
    const COLORREF back = PaneColour(1, WaveColour::GuideBack);
    CBrush brush(back);
    CPen pen(PS_SOLID, 1, back);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Rectangle(&infoRect_);
    dc->SetTextColor(PaneColour(1, WaveColour::GuideText));
    dc->SetBkColor(back);
    const int y = infoRect_.top + textHeight_ / 2;
    dc->TextOut(infoRect_.left + 3 * textWidth_, y, texts.main);
    const int x = infoRect_.left + 5 * textWidth_ + dc->GetTextExtent(texts.main).cx;
    if (!texts.zoom.empty()) {
        dc->TextOut(x, y, texts.zoom);
    } else if (!texts.recording.empty()) {
        dc->SetTextColor(kInfoRecordingColour);
        dc->TextOut(x, y, texts.recording);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldFont);
    dc->RestoreDC(saved);
}
