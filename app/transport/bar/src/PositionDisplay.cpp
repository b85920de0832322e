#include "transportbar/PositionDisplay.h"

#include "transportbar/PositionEntry.h"

#include "playback/WaveOperationController.h"
#include "shell/StartupSettings.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/RulerUnits.h"
#include "shellui/WaveEditor.h"
#include "transport/PositionText.h"

#include "resource_transport.h"

#include <algorithm>
#include <cstdio>

std::int32_t RecordAutoStopMs = 0;

namespace {

constexpr int kCell = 17;
constexpr int kCellHeight = 27;
constexpr int kDigitsTop = 11;
constexpr int kWidth = 257;
constexpr int kHeight = 85;

CWaveOperationController* Controller()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetAudioController() : nullptr;
}

bool InRect(CPoint p, int left, int top, int right, int bottom)
{
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
}

int FieldIndex(UINT id)
{
    return static_cast<int>(id - CWaveInfoWnd::kTimeField);
}

void Blit(CDC& dc, CDC& source, CQVTBitmap& bitmap, int x, int y)
{
    CBitmap* old = source.SelectObject(&bitmap);
    dc.BitBlt(x, y, GetBitmapWidth(bitmap), GetBitmapHeight(bitmap), &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
}

std::string Last(const std::string& text, std::size_t count)
{
    return text.size() > count ? text.substr(text.size() - count) : text;
}

} // namespace

int GetEntrySampleRate()
{
    const CQVTWaveEditMan* editor = GetActiveWaveEditor();
    const int rate = editor ? editor->GetSampleRate() : 0;
    return rate > 0 ? rate : 44100;
}

CWaveInfoWnd::CWaveInfoWnd() = default;

CWaveInfoWnd::~CWaveInfoWnd()
{
    for (auto& field : fields_)
        if (field && field->m_hWnd)
            field->DestroyWindow();
}

BOOL CWaveInfoWnd::CreateDisplay(CWnd* parent, UINT id)
{
    const struct {
        CQVTBitmap* bitmap;
        UINT id;
    } pictures[] = {{&timeBack_, IDB_INFO_TIME},  {&sampleBack_, IDB_INFO_SAMPLES}, {&beatBack_, IDB_INFO_BEATS},
                    {&digits_, IDB_INFO_DIGITS},  {&mLabel_, IDB_INFO_M},          {&sLabel_, IDB_INFO_S},
                    {&msLabel_, IDB_INFO_MS},     {&small_, IDB_INFO_SMALL_DIGITS}, {&bit_, IDB_INFO_BIT},
                    {&hz_, IDB_INFO_HZ},          {&stereo_, IDB_INFO_STEREO},     {&mono_, IDB_INFO_MONO},
                    {&play_, IDB_INFO_PLAY},      {&rec_, IDB_INFO_REC},           {&pause_, IDB_INFO_PAUSE},
                    {&autoStop_, IDB_INFO_AUTOSTOP}, {&timer_, IDB_INFO_TIMER}};
    for (const auto& p : pictures)
        if (!p.bitmap->LoadResource(p.id))
            return FALSE;
    return Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), parent, id);
}

CWaveInfoWnd::Unit CWaveInfoWnd::CurrentUnit()
{
    if (HorizontalRulerUnit.beats)
        return Unit::Beats;
    return HorizontalRulerUnit.samples ? Unit::Samples : Unit::Time;
}

void CWaveInfoWnd::SetTimerIndicator(BOOL on)
{
    timerIndicator_ = on;
    if (m_hWnd)
        Invalidate(TRUE);
}

CWaveInfoEntryField* CWaveInfoWnd::GetField(UINT id) const
{
    const int i = FieldIndex(id);
    return i >= 0 && i < 3 ? fields_[i].get() : nullptr;
}

void CWaveInfoWnd::DrawCell(CDC& dc, CDC& strip, char c, int x)
{
    int source = 177;
    int width = kCell;
    if (c >= '0' && c <= '9')
        source = kCell * (c - '0');
    else if (c == '.') {
        source = 170;
        width = 7;
    } else if (c == '-')
        source = 194;
    dc.BitBlt(x, kDigitsTop, width, kCellHeight, &strip, source, 0, SRCCOPY);
}

// Right-aligned so that the last cell ends at rightEdge.
void CWaveInfoWnd::DrawDigits(CDC& dc, CDC& strip, const std::string& text, int rightEdge)
{
    int x = rightEdge - kCell * static_cast<int>(text.size());
    for (char c : text) {
        DrawCell(dc, strip, c, x);
        x += kCell;
    }
}

void CWaveInfoWnd::Draw(CDC& dc)
{
    CDC source;
    source.CreateCompatibleDC(&dc);
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    const Unit unit = CurrentUnit();
    CQVTBitmap& back = !editor ? timeBack_ : unit == Unit::Beats ? beatBack_ : unit == Unit::Samples ? sampleBack_ : timeBack_;
    Blit(dc, source, back, 0, 0);
    if (!editor)
        return;

    const int rate = editor->GetSampleRate() > 0 ? editor->GetSampleRate() : 44100;
    const LONGLONG position = editor->GetCursorFrame();
    CBitmap* old = source.SelectObject(&digits_);
    char text[64];
    if (unit == Unit::Beats) {
        int bar = 0, beat = 0, tick = 0;
        editor->FrameToBeatPosition(position, &bar, &beat, &tick);
        std::snprintf(text, sizeof text, "%d", bar);
        std::string barText = Last(text, 6);
        DrawDigits(dc, source, barText, 128);
        DrawCell(dc, source, '.', 128);
        std::snprintf(text, sizeof text, "%02d", beat);
        DrawDigits(dc, source, text, 169);
        DrawCell(dc, source, '.', 169);
        std::snprintf(text, sizeof text, "%03d", tick);
        DrawDigits(dc, source, text, 227);
        source.SelectObject(old);
    } else if (unit == Unit::Samples) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(position));
        DrawDigits(dc, source, Last(text, 13), 231);
        source.SelectObject(old);
    } else {
        const PositionTimeText t = FormatPositionTime(position, rate);
        const std::string minutes = Last(t.minutes, 4);
        DrawDigits(dc, source, minutes, 78);
        if (!t.seconds.empty()) {
            DrawCell(dc, source, t.seconds[0], 92);
            DrawCell(dc, source, t.seconds[1], 109);
        }
        const std::size_t point = t.milliseconds.find('.');
        DrawDigits(dc, source, t.milliseconds.substr(0, point), 186);
        DrawCell(dc, source, '.', 186);
        DrawCell(dc, source, t.milliseconds[point + 1], 193);
        DrawCell(dc, source, t.milliseconds[point + 2], 210);
        source.SelectObject(old);
        if (!minutes.empty())
            Blit(dc, source, mLabel_, 80, 29);
        if (!t.seconds.empty())
            Blit(dc, source, sLabel_, 127, 29);
        Blit(dc, source, msLabel_, 227, 29);
    }

    // The format line from the small digit strip.
    auto smallNumber = [&](long long value, int rightEdge) {
        std::snprintf(text, sizeof text, "%lld", value);
        const int n = static_cast<int>(std::char_traits<char>::length(text));
        CBitmap* previous = source.SelectObject(&small_);
        for (int i = 0; i < n; ++i)
            dc.BitBlt(rightEdge - 8 * (n - i), 50, 8, 9, &source, 8 * (text[i] - '0'), 0, SRCCOPY);
        source.SelectObject(previous);
    };
    const BOOL dsd = editor->IsDsdDocument();
    if (!dsd)
        smallNumber(editor->GetBitsPerSample(), 109);
    smallNumber(rate, 174);
    Blit(dc, source, editor->GetChannelCount() == 1 ? mono_ : stereo_, 193, 50);
    if (!dsd)
        Blit(dc, source, bit_, 109, 50);
    Blit(dc, source, hz_, 174, 50);

    CWaveOperationController* controller = Controller();
    if (controller) {
        if (controller->GetOutputOperation() || controller->IsMidiPlaying())
            Blit(dc, source, play_, 18, 69);
        if (controller->GetRecordingOperation())
            Blit(dc, source, rec_, 55, 69);
        if (controller->IsRecordPaused())
            Blit(dc, source, pause_, 88, 69);
    }
    if (RecordAutoStopMs != 0)
        Blit(dc, source, autoStop_, 133, 69);
    if (timerIndicator_)
        Blit(dc, source, timer_, 204, 69);
}

void CWaveInfoWnd::OpenField(UINT id, const CRect& rect, const std::string& text, CPoint click)
{
    CloseField(id);
    auto field = std::make_unique<CWaveInfoEntryField>(id, text);
    if (!field->CreateField(this, rect))
        return;
    field->SetFocus();
    field->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x - rect.left, click.y - rect.top));
    field->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(click.x - rect.left, click.y - rect.top));
    fields_[FieldIndex(id)] = std::move(field);
}

void CWaveInfoWnd::CloseField(UINT id)
{
    std::unique_ptr<CWaveInfoEntryField>& field = fields_[FieldIndex(id)];
    if (!field)
        return;
    // Destroying the focused field makes it post its id once more; the
    // display ignores it, the field being gone.
    std::unique_ptr<CWaveInfoEntryField> closing = std::move(field);
    if (closing->m_hWnd)
        closing->DestroyWindow();
}

void CWaveInfoWnd::Apply(UINT id)
{
    CWaveInfoEntryField* field = GetField(id);
    if (!field)
        return;
    const std::string text = field->GetText();
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    std::int64_t frame = 0;
    if (editor && id == kTimeField && ParseTimeEntry(text, GetEntrySampleRate(), &frame))
        editor->SetCursorIfNoSelection(frame);
    if (editor && id == kSampleField && ParseSampleEntry(text, &frame))
        editor->SetCursorIfNoSelection(std::clamp<std::int64_t>(frame, 0, editor->GetLength()));
    CloseField(id);
    Invalidate(FALSE);
}

void CWaveInfoWnd::OnLButtonDown(CPoint point)
{
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    if (IsPlayerBusy() || !editor)
        return;
    const Unit unit = CurrentUnit();
    if (unit == Unit::Samples) {
        if (InRect(point, 10, 11, 231, 38))
            OpenField(kSampleField, CRect(10, 11, 231, 38), SampleEntryText(editor->GetCursorFrame()), point);
        else
            Apply(kSampleField);
    } else if (unit == Unit::Time) {
        if (InRect(point, 10, 11, 78, 38) || InRect(point, 92, 11, 126, 38) || InRect(point, 135, 11, 227, 38))
            OpenField(kTimeField, CRect(10, 11, 227, 38),
                      TimeEntryText(editor->GetCursorFrame(), GetEntrySampleRate()), point);
        else
            Apply(kTimeField);
    }
}

LRESULT CWaveInfoWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        // Kept between paints: the digits are drawn many times a second while playing.
        if (!offscreen_.m_hObject)
            offscreen_.CreateCompatibleBitmap(&dc, kWidth, kHeight);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&offscreen_);
        Draw(memory);
        dc.BitBlt(0, 0, kWidth, kHeight, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnLButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        if (id == kTimeField || id == kSampleField || id == kBeatField) {
            Apply(id);
            return 0;
        }
        if (id == kCancelEntry) {
            for (UINT f : {kTimeField, kSampleField, kBeatField})
                CloseField(f);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
