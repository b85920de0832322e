// The playlist window's preview: the laid-out disc played through the audio
// controller's playlist slot from the current track, the play slider that
// follows and seeks it, the track switches, repeat and the equaliser switch.
#include "cdui/CdWriteWindow.h"

#include "cdmodel/CdTrackList.h"
#include "cdprepare/CdTrackPreparation.h"
#include "effectpanels/PlaylistEffectDialog.h"
#include "pluginhostui/EffectProgramStore.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "resource_cd.h"
#include "resource_import.h"
#include "shell/SettingsStore.h"
#include "shell/WorkFolder.h"
#include "shellui/AppObject.h"
#include "shellui/DialogBases.h"
#include "shellui/MainFrame.h"
#include "shellui/ProgressDialogs.h"
#include "transportbar/JogDial.h"

#include "VxWaveCore/FormatRecord.h"
#include "winui/CString.h"
#include "winui/Session.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT kTransportIds[] = {IDC_CDW_PREVIOUS, IDC_CDW_PLAY,      IDC_CDW_NEXT,
                                  IDC_CDW_REPEAT,   IDC_CDW_EQ_SWITCH, IDC_CDW_EQ_SETTINGS};
constexpr UINT kTransportTexts[] = {IDS_CDW_PREVIOUS, IDS_CDW_PLAY,      IDS_CDW_NEXT,
                                    IDS_CDW_REPEAT,   IDS_CDW_EQ_SWITCH, IDS_CDW_EQ_SETTINGS};
enum { kPrevious, kPlay, kNext, kRepeat, kEqualiser, kEqualiserSettings, kTransportCount };
constexpr int kGraphEqPage = 9;
constexpr int kGraphEqKind = 11;
constexpr int kRestartWithinSeconds = 3;

std::string Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text.GetString();
}

CWaveOperationController* Controller()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetAudioController() : nullptr;
}

int DefaultOutputDevice()
{
    const int device = GetOutputDeviceId();
    return device >= 0 ? device : 0;
}

} // namespace

int FlatEqualiserProgram()
{
    const EffectProgramStore* store = TheEffectProgramStore();
    if (store == nullptr)
        return -1;
    for (int i = 0, n = store->GetProgramCount("GraphEQ"); i < n; ++i)
        if (store->GetProgramName("GraphEQ", i) == "FLAT")
            return i;
    return -1;
}

void CdWriteWindow::CreateTransport()
{
    const CRect none(0, 0, 10, 10);
    for (int i = 0; i < kTransportCount; ++i) {
        const DWORD kind = i == kRepeat || i == kEqualiser ? BS_AUTOCHECKBOX : BS_PUSHBUTTON;
        transport_[i].Create(Text(kTransportTexts[i]).c_str(), WS_CHILD | WS_VISIBLE | kind, none, this,
                             kTransportIds[i]);
    }
    slider_.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, none, this, IDC_CDW_SLIDER);
    position_.Create("0:00", WS_CHILD | WS_VISIBLE, none, this, IDC_CDW_POSITION);
    const int repeat = ReadIntSetting("Playlist", "LoopPlayMod", 0, kSettingsFileName, TRUE);
    transport_[kRepeat].SetCheck(repeat ? BST_CHECKED : BST_UNCHECKED);
    if (CWaveOperationController* controller = Controller())
        controller->SetPlaylistLoopMode(repeat);
    transport_[kEqualiser].SetCheck(effect_.on ? BST_CHECKED : BST_UNCHECKED);
    UpdatePlaySliderRange();
}

void CdWriteWindow::LayoutTransport(int y, int cx)
{
    CClientDC dc(this);
    const auto widthOf = [&dc](UINT textId) {
        const std::string text = Text(textId);
        return dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    };
    int x = 8;
    for (int i = 0; i < 3; ++i) {
        int width = widthOf(kTransportTexts[i]) + 28;
        if (i == kPlay)
            width = std::max(width, widthOf(IDS_CDW_PAUSE) + 28);
        transport_[i].MoveWindow(x, y, width, 26);
        x += width + 6;
    }
    // The slider gives up room so that the switches after it stay in view.
    int right = 60;
    for (int i = kRepeat; i <= kEqualiser; ++i)
        right += widthOf(kTransportTexts[i]) + 30 + 12;
    right += widthOf(kTransportTexts[kEqualiserSettings]) + 28 + 8;
    const int sliderWidth = std::clamp(cx - x - 6 - right, 120, 300);
    slider_.MoveWindow(x, y, sliderWidth, 26);
    x += sliderWidth + 6;
    position_.MoveWindow(x, y + 5, 50, 18);
    x += 60;
    for (int i = kRepeat; i <= kEqualiser; ++i) {
        const int width = widthOf(kTransportTexts[i]) + 30;
        transport_[i].MoveWindow(x, y + 3, width, 20);
        x += width + 12;
    }
    transport_[kEqualiserSettings].MoveWindow(x, y, widthOf(kTransportTexts[kEqualiserSettings]) + 28, 26);
}

void CdWriteWindow::SetCurrentTrack(int track)
{
    const int count = TheCdTrackList().Count();
    track = std::clamp(track, 0, count);
    const int selected = list_.GetNextItem(-1, LVNI_SELECTED);
    if (selected >= 0 && selected != track)
        list_.SetItemState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (track < count) {
        list_.SetItemState(track, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list_.EnsureVisible(track, FALSE);
    }
}

void CdWriteWindow::UpdatePlaySliderRange()
{
    const CdTrackList& tracks = TheCdTrackList();
    const int track = CurrentTrack();
    int gap = 0, total = 0, cross = 0;
    int playable = 0;
    if (tracks.GetTimes(track, &gap, &total, &cross)) {
        playable = total;
        int nextGap = 0, nextTotal = 0, nextCross = 0;
        if (tracks.GetTimes(track + 1, &nextGap, &nextTotal, &nextCross))
            playable -= nextCross;
    }
    slider_.SetRange(0, std::max(playable, 0) / 1000, TRUE);
    slider_.SetPos(0);
    ShowPosition(0);
}

void CdWriteWindow::ShowPosition(int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    position_.SetWindowText(text);
}

void CdWriteWindow::ShowPlaying(bool on)
{
    transport_[kPlay].SetWindowText(Text(on ? IDS_CDW_PAUSE : IDS_CDW_PLAY).c_str());
}

void CdWriteWindow::EnableEditing(bool on)
{
    for (CButton& button : buttons_)
        button.EnableWindow(on);
    autoVolume_.EnableWindow(on);
}

int CdWriteWindow::PlayFromCurrent()
{
    CWaveOperationController* controller = Controller();
    if (controller == nullptr)
        return 0;
    CdTrackList& tracks = TheCdTrackList();
    // The controller reads the chain while it plays: it lives in the window.
    playlistPaths_.assign(static_cast<std::size_t>(tracks.Count()), std::string());
    playlist_.assign(static_cast<std::size_t>(tracks.Count()), WavePlaylistItem{});
    for (int i = 0; i < tracks.Count(); ++i) {
        WavePlaylistItem& item = playlist_[static_cast<std::size_t>(i)];
        int gap = 0;
        tracks.GetBurnInfo(i, &playlistPaths_[static_cast<std::size_t>(i)], &gap, &item.lengthMs);
        item.path = playlistPaths_[static_cast<std::size_t>(i)].c_str();
        item.gapMs = i == 0 ? 0 : gap;
        item.next = i + 1 < tracks.Count() ? &playlist_[static_cast<std::size_t>(i + 1)] : nullptr;
    }
    const CQVTWAVEFORMATEX format(2, 44100, 16, 0);
    startFrame_ = static_cast<std::int64_t>(slider_.GetPos()) * 44100;
    startTrack_ = CurrentTrack();
    trackOffset_ = 0;
    const int result = controller->StartPlaylistPlayback(DefaultOutputDevice(), &format, playlist_.data(), startTrack_,
                                                         1, startFrame_, m_hWnd, 0);
    if (result <= 0) {
        char text[200] = {};
        controller->GetOperationErrorText(result, text, sizeof text);
        ShowMessageBox(this, text, 0, MB_OK | MB_ICONERROR);
        return result;
    }
    EnableJogDial(FALSE);
    StartPlaylistEffectMeter();
    return result;
}

bool CdWriteWindow::StartPreview(bool skipPreparation)
{
    CdTrackList& tracks = TheCdTrackList();
    if (IsPlayerBusy() || tracks.Count() == 0 || CurrentTrack() >= tracks.Count())
        return false;
    if (!skipPreparation) {
        CQVTWaitDlg wait(IDS_IMPORT_DECODING, IDS_IMPORT_CLICK_CANCEL, this, TRUE);
        CdTrackPreparation preparation(tracks, AppWorkFolder().Path());
        preparation.SetProgress([&wait](int, int percent) {
            wait.SetPercentSafe(percent);
            winui::PumpPendingMessages();
            return wait.cancelled ? 0 : 1;
        });
        const int prepared = preparation.PrepareForBurn(0);
        wait.Close();
        if (!prepared)
            return false;
    }
    if (PlayFromCurrent() <= 0) {
        ShowPlaying(false);
        return false;
    }
    playing_ = timerOn_ = true;
    SetTimer(IDT_CDW_PREVIEW, 100, nullptr);
    EnableEditing(false);
    ShowPlaying(true);
    return true;
}

void CdWriteWindow::StopPreview()
{
    if (!playing_)
        return;
    if (CWaveOperationController* controller = Controller())
        controller->StopOutputOperation(TRUE);
    OnPreviewStopped(true);
}

void CdWriteWindow::OnPreviewStopped(bool keepSlider)
{
    playing_ = timerOn_ = false;
    holdingThumb_ = false;
    KillTimer(IDT_CDW_PREVIEW);
    EnableEditing(true);
    ShowPlaying(false);
    EnableJogDial(TRUE);
    if (!keepSlider) {
        slider_.SetPos(0);
        ShowPosition(0);
    }
    StopPlaylistEffectMeter();
}

void CdWriteWindow::OnTimer(UINT_PTR id)
{
    if (id != IDT_CDW_PREVIEW || !timerOn_)
        return;
    CWaveOperationController* controller = Controller();
    if (controller == nullptr)
        return;
    // The controller's counts follow what is heard, not what was read ahead.
    const std::int64_t position = controller->GetSourcePosition(controller->GetOutputOperation());
    const int offset = controller->GetPlaylistTrackOffset(nullptr);
    const int count = TheCdTrackList().Count();
    int playing = startTrack_ + offset;
    while (count > 0 && playing >= count)
        playing -= count;
    if (playing != CurrentTrack())
        SetCurrentTrack(playing);
    if (offset != trackOffset_) {
        trackOffset_ = offset;
        startFrame_ = 0;
        UpdatePlaySliderRange();
    }
    if (holdingThumb_)
        return;
    const int seconds = static_cast<int>((std::max<std::int64_t>(position, 0) + startFrame_) / 44100);
    slider_.SetPos(seconds);
    ShowPosition(slider_.GetPos());
}

LRESULT CdWriteWindow::OnOperationEnd(WPARAM wParam, LPARAM lParam)
{
    CWaveOperationController* controller = Controller();
    if (!playing_ || controller == nullptr || wParam != 0 || !controller->IsCurrentOperation(kOutputSlot, lParam))
        return 0;
    int writeOk = 0;
    controller->StopOperationAndReport(0, kOutputSlot, &writeOk);
    OnPreviewStopped(false);
    return 0;
}

void CdWriteWindow::OnHScroll(UINT code, UINT, CScrollBar* bar)
{
    if (bar == nullptr || bar->m_hWnd != slider_.m_hWnd)
        return;
    if (code == TB_THUMBTRACK) {
        holdingThumb_ = true;
        ShowPosition(slider_.GetPos());
        return;
    }
    if (code != TB_ENDTRACK)
        return;
    holdingThumb_ = false;
    ShowPosition(slider_.GetPos());
    // A drag seeks once, when the thumb is let go.
    CWaveOperationController* controller = Controller();
    if (playing_ && controller != nullptr && controller->GetOutputOperation() != nullptr) {
        controller->StopOutputOperation(TRUE);
        if (PlayFromCurrent() <= 0)
            OnPreviewStopped(true);
    }
}

void CdWriteWindow::OnPlayPause()
{
    if (playing_)
        StopPreview();
    else
        StartPreview(false);
}

void CdWriteWindow::OnPrevious()
{
    const bool wasPlaying = playing_;
    StopPreview();
    const int seconds = slider_.GetPos();
    UpdatePlaySliderRange();
    // Within its first seconds, Previous goes to the track before; later it
    // restarts the track.
    if (seconds < kRestartWithinSeconds) {
        SetCurrentTrack(std::max(CurrentTrack() - 1, 0));
        UpdatePlaySliderRange();
    }
    if (wasPlaying)
        StartPreview(true);
}

void CdWriteWindow::OnNext()
{
    const int count = TheCdTrackList().Count();
    const int current = CurrentTrack();
    if (playing_) {
        if (current + 1 < count) {
            StopPreview();
            SetCurrentTrack(current + 1);
            UpdatePlaySliderRange();
            StartPreview(true);
        }
        return;
    }
    SetCurrentTrack(std::min(current + 1, count));
    UpdatePlaySliderRange();
}

void CdWriteWindow::OnRepeat()
{
    if (CWaveOperationController* controller = Controller())
        controller->SetPlaylistLoopMode(transport_[kRepeat].GetCheck() == BST_CHECKED ? 1 : 0);
}

void CdWriteWindow::OnEqualiserSwitch()
{
    effect_.on = transport_[kEqualiser].GetCheck() == BST_CHECKED ? 1 : 0;
    // An open settings dialog owns the switch: its page tells the engine.
    if (CQVTPlaylistEffectDialog* dialog = ActivePlaylistEffectDialog()) {
        SetPlaylistEffectPowerSwitch(dialog, effect_.on, 1);
        return;
    }
    if (CWaveOperationController* controller = Controller())
        SetPlaylistEffectSwitch(*controller, effect_.on);
    StorePlaylistEffectSwitch(effect_);
}

void CdWriteWindow::OnEqualiserSettings()
{
    OpenPlaylistEffectDialog(kGraphEqPage, effect_.program, this);
}

void CdWriteWindow::OnPlaylistEffectParameter(int kind, int index, int value)
{
    if (kind != kGraphEqKind || index != 0)
        return;
    effect_.on = value;
    transport_[kEqualiser].SetCheck(value ? BST_CHECKED : BST_UNCHECKED);
}

bool CdWriteWindow::IsPlaylistEffectActive()
{
    if (CQVTPlaylistEffectDialog* dialog = ActivePlaylistEffectDialog())
        SavePlaylistEffectParameters(dialog);
    LoadPlaylistEffectSettings(&effect_);
    // The render then follows the same settings the decision was made on.
    if (CWaveOperationController* controller = Controller())
        ApplyPlaylistEffectSettings(*controller, effect_);
    transport_[kEqualiser].SetCheck(effect_.on ? BST_CHECKED : BST_UNCHECKED);
    return effect_.IsActive();
}
