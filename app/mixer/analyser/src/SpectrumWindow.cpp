#include "analyser/SpectrumWindow.h"

#include "editorwindow/WaveEditorFrame.h"
#include "playback/SpectrumFeed.h"
#include "playback/WaveOperationController.h"
#include "resource_analyser.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/TransportKeys.h"
#include "shellui/WaveEditor.h"

#include <algorithm>
#include <cstring>


namespace {

bool IsLive(const CQVTWaveEditMan* editor)
{
    return editor->IsPlaying() || editor->IsRecording() || editor->IsPreviewing();
}

} // namespace

CSpectrumAnalyserWnd::CSpectrumAnalyserWnd()
    : leftReal_(kLength, 0.0f), rightReal_(kLength, 0.0f)
{
}

CSpectrumAnalyserWnd::~CSpectrumAnalyserWnd() = default;

BOOL CSpectrumAnalyserWnd::CreateAnalyser(CWnd* parent)
{
    parent_ = parent ? parent->m_hWnd : nullptr;
    return Create(IDD_SPECTRUM_ANALYSER, parent);
}

BOOL CSpectrumAnalyserWnd::OnInitDialog()
{
    CFFTWindow::OnInitDialog();
    for (const char* kind : {"Hanning", "Hamming", "Blackman", "Rectangular"})
        SendDlgItemMessage(IDC_FFT_WINDOW_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
    for (const char* mode : {"None", "Normal", "Action"})
        SendDlgItemMessage(IDC_FFT_PEAK_HOLD, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
    SendDlgItemMessage(IDC_FFT_WINDOW_KIND, CB_SETCURSEL, 0, 0);
    SendDlgItemMessage(IDC_FFT_PEAK_HOLD, CB_SETCURSEL, 0, 0);
    CheckDlgButton(IDC_FFT_LINEAR, BST_CHECKED);
    CheckDlgButton(IDC_FFT_SOURCE_WAVE, BST_UNCHECKED);
    SetSpectrumFeedPosition(kSpectrumFeedLate);
    transform_.SetWindow(kWindowHann);
    display_.CreateDisplay(this, kDisplayId);
    GetClientRect(&client_);
    LayOut(client_.Width(), client_.Height());
    UpdateFormat();
    return TRUE;
}

void CSpectrumAnalyserWnd::LayOut(int cx, int cy)
{
    if (!display_.GetSafeHwnd())
        return;
    const int d = cy - client_.Height();
    for (UINT id : {IDC_FFT_WINDOW_KIND_LABEL, IDC_FFT_WINDOW_KIND, IDC_FFT_LINEAR, IDC_FFT_PEAK_HOLD_LABEL,
                    IDC_FFT_PEAK_HOLD, IDC_FFT_SOURCE_WAVE}) {
        CWnd* control = GetDlgItem(id);
        if (!control || d == 0)
            continue;
        CRect r;
        control->GetWindowRect(&r);
        ScreenToClient(&r);
        r.OffsetRect(0, d);
        control->MoveWindow(&r, TRUE);
    }
    CRect linear(0, 0, 0, cy);
    if (CWnd* box = GetDlgItem(IDC_FFT_LINEAR)) {
        box->GetWindowRect(&linear);
        ScreenToClient(&linear);
    }
    display_.Resize(cx, linear.top);
    GetClientRect(&client_);
    Invalidate(TRUE);
}

void CSpectrumAnalyserWnd::UpdateFormat()
{
    if (CWnd* source = GetDlgItem(IDC_FFT_SOURCE_WAVE))
        source->EnableWindow(TRUE);
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    if (!editor)
        return;
    if (editor->IsRecording()) {
        CheckDlgButton(IDC_FFT_SOURCE_WAVE, BST_UNCHECKED);
        if (CWnd* source = GetDlgItem(IDC_FFT_SOURCE_WAVE))
            source->EnableWindow(FALSE);
        SetSpectrumFeedPosition(kSpectrumFeedLate);
    }
    auto* frame = dynamic_cast<CQVTWaveEditFrame*>(editor);
    if (!IsLive(editor) || GetSpectrumFeedPosition() == kSpectrumFeedEarly) {
        if (frame) {
            const WaveDocument& document = frame->Model().Document();
            rate_ = static_cast<int>(frame->Model().GetSampleRate());
            bits_ = document.GetBits();
            channels_ = document.GetChannels();
        }
    } else {
        rate_ = 44100;
        channels_ = 2;
        bits_ = 16;
        WAVEFORMATEX format{};
        CWaveOperationController* controller = AppAudioController();
        if (controller && (editor->IsRecording() ? controller->GetInputFormat(&format)
                                                 : controller->GetOutputFormat(&format)) &&
            format.nSamplesPerSec != 0) {
            rate_ = static_cast<int>(format.nSamplesPerSec);
            channels_ = format.nChannels;
            bits_ = format.wBitsPerSample;
        }
    }
    display_.SetFormat(kLength, rate_);
}

void CSpectrumAnalyserWnd::UpdateFormatAndRedraw()
{
    UpdateFormat();
    display_.Invalidate(TRUE);
}

void CSpectrumAnalyserWnd::ClearChannels()
{
    std::fill(leftReal_.begin(), leftReal_.end(), 0.0f);
    std::fill(rightReal_.begin(), rightReal_.end(), 0.0f);
    display_.ResetPeaks();
    display_.SetSpectrum(nullptr, nullptr, kLength / 2);
}

void CSpectrumAnalyserWnd::ReadLive()
{
    std::vector<float> left(kLength, 0.0f), right(kLength, 0.0f);
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    CWaveOperationController* controller = AppAudioController();
    WAVEFORMATEX format{};
    format.nChannels = 2;
    if (controller && editor->IsRecording()) {
        controller->GetInputFormat(&format);
        std::int64_t position = controller->GetPosition(controller->GetInputOperation());
        if (position > 8000)
            position -= 8000;
        controller->ReadInputAnalysisSamples(position, kLength, left.data(), right.data());
    } else if (controller) {
        controller->GetOutputFormat(&format);
        controller->ReadOutputAnalysisSamples(controller->GetPosition(controller->GetOutputOperation()), kLength,
                                              left.data(), right.data());
    }
    leftReal_ = left;
    if (format.nChannels != 1)
        rightReal_ = right;
}

bool CSpectrumAnalyserWnd::ReadDocument(LONGLONG position)
{
    lastPosition_ = position;
    auto* frame = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    if (!frame)
        return false;
    const WaveDocument& document = frame->Model().Document();
    const int channels = std::max<int>(channels_, 1);
    const int width = bits_ == 8 ? 1 : bits_ == 16 ? 2 : 4;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(kLength * channels * width), 0);
    if (position < 0 || position + kLength > document.GetLength() ||
        !document.ReadFrames(position, position + kLength, buffer.data(), static_cast<std::int64_t>(buffer.size()),
                             0))
        return false;
    const double scale = 1.0 / static_cast<double>(1ull << (bits_ - 1));
    for (int i = 0; i < kLength; ++i)
        for (int c = 0; c < std::min(channels, 2); ++c) {
            const unsigned char* at = buffer.data() + (static_cast<std::size_t>(i) * channels + c) * width;
            double v = 0;
            if (width == 1)
                v = static_cast<signed char>(*at);
            else if (width == 2) {
                std::int16_t s;
                std::memcpy(&s, at, 2);
                v = s;
            } else {
                std::int32_t s;
                std::memcpy(&s, at, 4);
                v = s;
            }
            (c == 0 ? leftReal_ : rightReal_)[static_cast<std::size_t>(i)] = static_cast<float>(v * scale);
        }
    return true;
}

void CSpectrumAnalyserWnd::Analyse(LONGLONG position)
{
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    if (!editor) {
        ClearChannels();
        return;
    }
    if (IsLive(editor))
        ReadLive();
    else if (!ReadDocument(position))
        return;
    ComputeSpectrum();
}

void CSpectrumAnalyserWnd::ComputeSpectrum()
{
    std::vector<float> magnitudes(kLength / 2);
    transform_.Magnitudes(leftReal_.data(), magnitudes.data());
    std::copy(magnitudes.begin(), magnitudes.end(), leftReal_.begin());
    const bool stereo = channels_ == 2;
    if (stereo) {
        transform_.Magnitudes(rightReal_.data(), magnitudes.data());
        std::copy(magnitudes.begin(), magnitudes.end(), rightReal_.begin());
    }
    display_.SetSpectrum(leftReal_.data(), stereo ? rightReal_.data() : nullptr, kLength / 2);
}

BOOL CSpectrumAnalyserWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_FFT_WINDOW_KIND && code == CBN_SELCHANGE) {
        const int kind = static_cast<int>(SendDlgItemMessage(IDC_FFT_WINDOW_KIND, CB_GETCURSEL, 0, 0));
        if (kind >= 0)
            transform_.SetWindow(kind);
        Analyse(lastPosition_);
        return TRUE;
    }
    if (id == IDC_FFT_PEAK_HOLD && code == CBN_SELCHANGE) {
        const int mode = static_cast<int>(SendDlgItemMessage(IDC_FFT_PEAK_HOLD, CB_GETCURSEL, 0, 0));
        if (mode >= 0 && mode <= 2)
            peakMode_ = mode;
        display_.SetPeakMode(peakMode_);
        return TRUE;
    }
    if (id == IDC_FFT_LINEAR && code == BN_CLICKED) {
        display_.SetLinear(IsDlgButtonChecked(IDC_FFT_LINEAR) == BST_CHECKED);
        display_.SetFormat(kLength, rate_);
        Analyse(lastPosition_);
        Invalidate(TRUE);
        return TRUE;
    }
    if (id == IDC_FFT_SOURCE_WAVE && code == BN_CLICKED) {
        SetSpectrumFeedPosition(IsDlgButtonChecked(IDC_FFT_SOURCE_WAVE) == BST_CHECKED ? kSpectrumFeedEarly
                                                                                       : kSpectrumFeedLate);
        UpdateFormat();
        Analyse(lastPosition_);
        Invalidate(TRUE);
        return TRUE;
    }
    return CFFTWindow::OnCommand(wParam, lParam);
}

BOOL CSpectrumAnalyserWnd::PreTranslateMessage(MSG* msg)
{
    if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_RETURN)
        return TRUE;
    if (IsTransportShortcutKeyMessage(msg))
        if (CQVTWaveEditMan* editor = GetActiveWaveEditor()) {
            editor->PostMessage(msg->message, msg->wParam, msg->lParam);
            return TRUE;
        }
    return CFFTWindow::PreTranslateMessage(msg);
}

void CSpectrumAnalyserWnd::Close()
{
    if (parent_ && ::IsWindow(parent_))
        ::SendMessage(parent_, WM_QA_SPECTRUM_CLOSED, 0, 0);
    parent_ = nullptr;
    DestroyWindow();
}

void CSpectrumAnalyserWnd::OnCancel()
{
    Close();
}

LRESULT CSpectrumAnalyserWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_SIZE:
        if (display_.GetSafeHwnd())
            LayOut(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxTrackSize = {1600, 1024};
        return 0;
    }
    case WM_DESTROY:
        if (parent_ && ::IsWindow(parent_))
            ::SendMessage(parent_, WM_QA_SPECTRUM_CLOSED, 0, 0);
        parent_ = nullptr;
        break;
    default:
        break;
    }
    return CFFTWindow::WindowProc(message, wParam, lParam);
}

void RegisterSpectrumAnalyser()
{
    SetAnalyserWindowMaker([]() -> CFFTWindow* { return new CSpectrumAnalyserWnd; });
}
