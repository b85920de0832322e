// The pane's life: construction with its metrics and colours, the scroll
// bars, attaching a document or a file, invalidation and the paint.
#include "editorviews/WaveEditorView.h"

#include "MissingSources.h"
#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/WaveFile.h"
#include "document/PeakCache.h"
#include "document/WaveDocument.h"
#include "editor/TimeText.h"
#include "editorviews/WaveViewFrame.h"
#include "shellui/RulerUnits.h"
#include "shell/SettingsStore.h"
#include "shellui/AppObject.h"

#include <algorithm>
#include <cstdio>

CFont* ViewUiFont()
{
    if (CQVTMDIApp* app = GetQvtApp())
        if (CFont* font = app->GetFont(UiFont12))
            return font;
    return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

BEGIN_MESSAGE_MAP(CQVTWaveEditor, CQVTTouchWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_MESSAGE(kReportMissingSources, &CQVTWaveEditor::OnReportMissingSources)
END_MESSAGE_MAP()

CQVTWaveEditor::CQVTWaveEditor()
{
    CDC measure;
    measure.CreateCompatibleDC(nullptr);
    CFont* old = measure.SelectObject(ViewUiFont());
    const CSize a = measure.GetTextExtent("A", 1);
    measure.SelectObject(old);
    charWidth_ = a.cx;
    charHeight_ = a.cy;
    rulerWidth_ = 8 * charWidth_;
    LoadWaveColourTable();
    backGradFill_ = ReadIntSetting("Settings", "BackGradFill", 1, kSettingsFileName, TRUE);
}

CQVTWaveEditor::~CQVTWaveEditor()
{
    cursorColumn_.DeleteObject();
    backBuffer_.DeleteObject();
    if (horizontalBar_.m_hWnd)
        horizontalBar_.DestroyWindow();
    if (verticalBar_.m_hWnd)
        verticalBar_.DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
}

LPCSTR CQVTWaveEditor::PaneClassName()
{
    static const LPCSTR name =
        AfxRegisterWndClass(CS_DBLCLKS | CS_BYTEALIGNWINDOW, ::LoadCursor(nullptr, IDC_ARROW),
                            static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
    return name;
}

BOOL CQVTWaveEditor::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                              int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    return CWnd::CreateEx(dwExStyle, lpszClassName ? lpszClassName : PaneClassName(), lpszWindowName, dwStyle, x, y,
                          nWidth, nHeight, hWndParent, nIDorHMenu, lpParam);
}

int CQVTWaveEditor::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    horizontalBar_.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, kHorizontalBarId);
    verticalBar_.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kVerticalBarId);
    UpdateVisibleRange();
    ShowWindow(SW_SHOW);
    return 0;
}

void CQVTWaveEditor::PlaceScrollBars(int cx, int cy)
{
    const int thick = ::GetSystemMetrics(SM_CXVSCROLL);
    const int high = ::GetSystemMetrics(SM_CYHSCROLL);
    if (horizontalBar_.m_hWnd)
        horizontalBar_.MoveWindow(0, cy - high, std::max(0, cx - thick), high);
    if (verticalBar_.m_hWnd)
        verticalBar_.MoveWindow(cx - thick, 0, thick, std::max(0, cy - high));
}

void CQVTWaveEditor::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    PlaceScrollBars(cx, cy);
    Relayout();
    UpdateVisibleRange();
    DiscardBackBuffer();
}

RECT CQVTWaveEditor::ClientWithoutBars() const
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    client.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    client.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    return client;
}

void CQVTWaveEditor::Relayout()
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    layout_ = LayOutPane(client, ::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL), charHeight_,
                         rulerWidth_, channels_, vertical_.offset);
}

void CQVTWaveEditor::GetWaveFormat(std::uint32_t* rate, std::int16_t* bits, std::int64_t* length,
                                   std::uint16_t* channels) const
{
    *rate = sampleRate_;
    *bits = static_cast<std::int16_t>(bitsPerSample_);
    *length = lengthFrames_;
    *channels = static_cast<std::uint16_t>(channels_);
}

int GetWaveFileFormat(LPCSTR path, std::uint32_t* rate, std::uint16_t* channels, std::uint16_t* bits,
                      std::int64_t* frames, std::int64_t* dataOffset)
{
    WAVEFORMATEX format{};
    std::int64_t total = 0, position = 0;
    DWORD code = 0;
    int status = 0;
    const HFILE_D file =
        wvOpenFileAndSeek_D(path, 0, &format, &total, &position, 0, nullptr, nullptr, &code, &status);
    if (!file)
        return status;
    mmioClose_D(file, 0);
    if (format.wBitsPerSample == 32 && format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT)
        return 1;
    *rate = format.nSamplesPerSec;
    *channels = format.nChannels;
    *bits = format.wBitsPerSample;
    *frames = total;
    *dataOffset = position;
    return status;
}

int CQVTWaveEditor::ReadFileFormat()
{
    if (filePath_.empty())
        return 0;
    dataOffset_ = 0;
    std::uint32_t rate = sampleRate_;
    std::uint16_t channels = static_cast<std::uint16_t>(channels_), bits = static_cast<std::uint16_t>(bitsPerSample_);
    const int status = GetWaveFileFormat(filePath_.c_str(), &rate, &channels, &bits, &lengthFrames_, &dataOffset_);
    sampleRate_ = rate;
    channels_ = channels;
    bitsPerSample_ = bits;
    if (status != 2)
        filePath_.clear();
    return status;
}

int CQVTWaveEditor::OpenFile(LPCSTR path)
{
    filePath_ = path ? path : "";
    const int status = ReadFileFormat();
    FitToWindow();
    return status;
}

void CQVTWaveEditor::AttachDocument(WaveDocument* document)
{
    DiscardBackBuffer();
    document_ = document;
    if (document_) {
        DWORD rate = 0;
        WORD bits = 0, channels = 0;
        document_->GetFormat(&lengthFrames_, &rate, &bits, &channels);
        sampleRate_ = rate ? rate : 44100;
        bitsPerSample_ = bits;
        channels_ = channels == 2 ? 2 : 1;
    }
    maxFramesPerPixel_ = MaxFramesPerPixelFor(lengthFrames_);
    UpdateSideControls();
    UpdateHorizontalScrollRange();
    InvalidateWaveAndRulers();
    DiscardBackBuffer();
}

void CQVTWaveEditor::SetHighlightRange(std::int64_t start, std::int64_t end)
{
    highlightStart = start;
    highlightEnd = end;
}

void CQVTWaveEditor::DiscardBackBuffer()
{
    backBuffer_.DeleteObject();
    backBufferValid = FALSE;
}

void CQVTWaveEditor::InvalidateWaveAndRulers()
{
    if (!m_hWnd)
        return;
    InvalidateRect(&layout_.wave, FALSE);
    InvalidateRect(&layout_.timeRuler, FALSE);
    InvalidateRect(&layout_.amplitudeRuler, FALSE);
    if (frame_)
        if (CWnd* lower = frame_->GetLowerPane())
            lower->Invalidate(FALSE);
}

void CQVTWaveEditor::SetRulerHighlight(BOOL on)
{
    if ((on != FALSE) == (rulerHighlight_ != FALSE))
        return;
    rulerHighlight_ = on;
    if (m_hWnd)
        InvalidateRect(&layout_.amplitudeRuler, FALSE);
    DiscardBackBuffer();
}

void CQVTWaveEditor::RefreshWhileRecording()
{
    // The recording grows the picture: the kept one is out of date.
    if (m_hWnd && DrawingRecording()) {
        DiscardBackBuffer();
        Invalidate(TRUE);
    }
}

bool CQVTWaveEditor::DrawingRecording() const
{
    return frame_ && frame_->IsDrawingRecording();
}

std::int64_t CQVTWaveEditor::GetDisplayLength() const
{
    if (!DrawingRecording())
        return lengthFrames_;
    std::int64_t start = -1, end = -1;
    const_cast<CQVTWaveEditor*>(this)->GetSelection(&start, &end);
    if (start >= 0 && start < end)
        return lengthFrames_;
    const std::int64_t recorded = AppPeakCache() ? AppPeakCache()->GetCoveredFrames() : 0;
    if (frame_->RecordsOverwriting())
        return std::max(lengthFrames_, frame_->GetTransportStart() + recorded);
    return lengthFrames_ + recorded;
}

std::uint32_t CQVTWaveEditor::DsdFactor() const
{
    if (!document_ || document_->Dsd().dsdRate == 0 || sampleRate_ == 0)
        return 0;
    return static_cast<std::uint32_t>(document_->Dsd().dsdRate * 16u) / sampleRate_;
}

std::string CQVTWaveEditor::TipPositionText(std::int64_t frame) const
{
    char text[64];
    if (HorizontalRulerUnit.beats) {
        int measure = 0, beat = 0, tick = 0;
        const BeatInfo beats = frame_ ? frame_->GetBeatInfo() : BeatInfo{};
        beats.FrameToBeatPosition(static_cast<int>(sampleRate_), frame, &measure, &beat, &tick);
        std::snprintf(text, sizeof text, "%d.%02d.%03d", measure, beat, tick);
        return text;
    }
    if (HorizontalRulerUnit.samples) {
        const std::uint32_t factor = DsdFactor();
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(factor > 1 ? frame * factor : frame));
        return text;
    }
    std::string minSecMs;
    FormatMinSecMs(frame, static_cast<int>(sampleRate_), minSecMs);
    return minSecMs;
}

bool CQVTWaveEditor::SelectionZoomActive(std::int64_t* start, std::int64_t* end, double* z) const
{
    if (!showSelectionZoom || !frame_ || DrawingRecording())
        return false;
    return frame_->GetSelectionZoom(start, end, z) && *start != -1 && *end != -1;
}

HorizontalMap CQVTWaveEditor::Map() const
{
    HorizontalMap map;
    map.framesPerPixel = framesPerPixel_;
    map.firstFrame = firstVisibleFrame_;
    map.waveLeft = layout_.wave.left;
    std::int64_t s = -1, e = -1;
    double z = 1;
    if (SelectionZoomActive(&s, &e, &z))
        map.zoom = {true, s, e, z};
    return map;
}

void CQVTWaveEditor::RenderPane(CDC* dc)
{
    const RECT client = ClientWithoutBars();
    dc->FillSolidRect(&client, Colour(WaveColour::WaveBack));
    DrawRulers(dc);
    DrawWaveform(dc);
}

void CQVTWaveEditor::TakeScrollPositions()
{
    firstVisibleFrame_ = ScrollPosToFrame(HorizontalPosition());
    SCROLLINFO64 info;
    if (verticalBar_.m_hWnd && verticalBar_.GetScrollInfo64(&info, SIF_POS))
        vertical_.offset = static_cast<std::int32_t>(info.nPos);
    Relayout();
    UpdateVisibleRange();
}

void CQVTWaveEditor::OnPaint()
{
    {
        CClientDC client(this);
        RestoreCursorBackground(&client);
    }
    CPaintDC dc(this);
    const RECT area = ClientWithoutBars();
    dc.IntersectClipRect(&area);
    TakeScrollPositions();
    const int width = std::max<LONG>(1, area.right), height = std::max<LONG>(1, area.bottom);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    if (!backBufferValid || !backBuffer_.GetSafeHandle()) {
        backBuffer_.DeleteObject();
        backBuffer_.CreateCompatibleBitmap(&dc, width, height);
        CBitmap* old = memory.SelectObject(&backBuffer_);
        RenderPane(&memory);
        memory.SelectObject(old);
        backBufferValid = TRUE;
    }
    CBitmap* old = memory.SelectObject(&backBuffer_);
    dc.BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    // The picture covers any inverted column.
    inversionDrawn_ = false;
    DrawOverlay(&dc);
    DrawCursor(&dc, cursorFrame_, TRUE, FALSE);
    if (HasMissingSourcesToReport())
        PostMessage(kReportMissingSources);
}

LRESULT CQVTWaveEditor::OnReportMissingSources(WPARAM, LPARAM)
{
    ReportMissingSources(frame_ ? frame_->GetMessageOwner() : nullptr);
    return 0;
}
