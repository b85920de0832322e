#include "cdui/CdWriteWindow.h"

#include "cdburn/CdBurnSession.h"
#include "cdmodel/CdNames.h"
#include "cdmodel/CdSourceInfo.h"
#include "cdmodel/CdWaveFile.h"
#include "cdmodel/CdTrackList.h"
#include "cdmodel/CdWriteDataFile.h"
#include "cdprepare/CdSourceTags.h"
#include "cdprepare/CdTrackPart.h"
#include "cdprepare/CdTrackPreparation.h"
#include "cdprepare/PlaylistEffectSettings.h"
#include "cdui/CdImportDialog.h"
#include "cdui/CdRecordingDialog.h"
#include "cdui/CdSelectDriveDialog.h"
#include "cdui/CrossFadeDialog.h"
#include "cdui/EmulatedRecorderSwitch.h"
#include "cdui/PodImportDialog.h"
#include "cdui/SlowDrive.h"
#include "effectpanels/PlaylistEffectDialog.h"
#include "document/InfoListChunk.h"
#include "document/MarkerChunk.h"
#include "resource_cd.h"
#include "resource_import.h"
#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shell/WorkFolder.h"
#include "playback/WaveOperationController.h"
#include "shellui/AppObject.h"
#include "shellui/DialogBases.h"
#include "shellui/MainFrame.h"
#include "shellui/ProgressDialogs.h"

#include "winui/CString.h"
#include "winui/DragDrop.h"
#include "winui/FileDialog.h"
#include "winui/Session.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kBandHeight = 130;
constexpr int kTransportTop = 98;
constexpr UINT UWM_TAB_ESCAPE = 0x700;
constexpr UINT UWM_TAB_ENTER = 0x701;
constexpr UINT kButtonIds[] = {IDC_CDW_ADD, IDC_CDW_DELETE, IDC_CDW_LOAD, IDC_CDW_SAVE, IDC_CDW_WRITE, IDC_CDW_EJECT};
constexpr UINT kButtonTexts[] = {IDS_CDW_ADD, IDS_CDW_DELETE, IDS_CDW_LOAD, IDS_CDW_SAVE, IDS_CDW_WRITE, IDS_CDW_EJECT};

std::string Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text.GetString();
}

std::string Clock(int ms)
{
    char text[32];
    const int seconds = std::max(ms, 0) / 1000;
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A track whose file is gone, or is no file, would fail halfway through the burn.
bool CanReadFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path, std::ios::binary).is_open();
}

constexpr int kColumnCount = 8;
constexpr int kIsrcColumn = 7;
constexpr std::size_t kIsrcLength = 12;
constexpr std::size_t kEanLength = 13;
constexpr int kMaxPreGapMs = 60000;

// An EAN code is all digits; an ISRC also takes ASCII letters.
bool IsCodeOf(const std::string& text, std::size_t length, bool letters)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), [letters](char c) {
               const auto u = static_cast<unsigned char>(c);
               return (u >= '0' && u <= '9') || (letters && u < 0x80 && std::isalpha(u));
           });
}

// A pre-gap typed in seconds, in whole milliseconds; -1 when it is no number
// from 0 to 60 seconds.
int PreGapMs(const std::string& text)
{
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(seconds >= 0.0))
        return -1;
    const double ms = seconds * 1000.0 + 0.5;
    return ms > kMaxPreGapMs + 0.5 ? -1 : static_cast<int>(ms);
}

constexpr char kHistorySection[] = "CDTrackLists";
constexpr int kHistoryLimit = 999;

bool SamePath(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string SettingsPath()
{
    return UserSettingsFolder() + "/" + kSettingsFileName;
}

CQVTCDWriteWnd* MakeWindow()
{
    return new CdWriteWindow;
}

void FollowPlaylistEffect(int kind, int index, int value)
{
    CQVTMDIFrame* frame = GetMainFrame();
    if (auto* window = frame ? dynamic_cast<CdWriteWindow*>(frame->GetPlaylistWindow()) : nullptr)
        window->OnPlaylistEffectParameter(kind, index, value);
}

} // namespace

BEGIN_MESSAGE_MAP(CdWriteWindow, CQVTCDWriteWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_DROPFILES, &CdWriteWindow::OnDropFiles)
ON_BN_CLICKED(IDC_CDW_ADD, &CdWriteWindow::OnAdd)
ON_BN_CLICKED(IDC_CDW_DELETE, &CdWriteWindow::OnDelete)
ON_BN_CLICKED(IDC_CDW_WRITE, &CdWriteWindow::OnWrite)
ON_BN_CLICKED(IDC_CDW_EJECT, &CdWriteWindow::OnEject)
ON_BN_CLICKED(IDC_CDW_LOAD, &CdWriteWindow::OnLoad)
ON_BN_CLICKED(IDC_CDW_SAVE, &CdWriteWindow::OnSave)
ON_BN_CLICKED(IDC_CDW_AUTO_VOLUME, &CdWriteWindow::OnAutoVolume)
ON_CBN_SELCHANGE(IDC_CDW_HISTORY, &CdWriteWindow::OnHistoryChosen)
ON_NOTIFY(NM_DBLCLK, IDC_CDW_LIST, &CdWriteWindow::OnListDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_CDW_LIST, &CdWriteWindow::OnListChanged)
ON_MESSAGE(UWM_TAB_ESCAPE, &CdWriteWindow::OnEditorCancel)
ON_MESSAGE(UWM_TAB_ENTER, &CdWriteWindow::OnEditorCommit)
ON_MESSAGE(UWM_TAB_NEXT, &CdWriteWindow::OnEditorCommit)
ON_MESSAGE(UWM_TAB_PREVIOUS, &CdWriteWindow::OnEditorCommit)
ON_EN_KILLFOCUS(IDC_CDW_TITLE, &CdWriteWindow::OnHeaderFieldLeft)
ON_EN_KILLFOCUS(IDC_CDW_ARTIST, &CdWriteWindow::OnHeaderFieldLeft)
ON_EN_KILLFOCUS(IDC_CDW_EAN, &CdWriteWindow::OnHeaderFieldLeft)
ON_BN_CLICKED(IDC_CDW_PREVIOUS, &CdWriteWindow::OnPrevious)
ON_BN_CLICKED(IDC_CDW_PLAY, &CdWriteWindow::OnPlayPause)
ON_BN_CLICKED(IDC_CDW_NEXT, &CdWriteWindow::OnNext)
ON_BN_CLICKED(IDC_CDW_REPEAT, &CdWriteWindow::OnRepeat)
ON_BN_CLICKED(IDC_CDW_EQ_SWITCH, &CdWriteWindow::OnEqualiserSwitch)
ON_BN_CLICKED(IDC_CDW_EQ_SETTINGS, &CdWriteWindow::OnEqualiserSettings)
ON_WM_HSCROLL()
ON_WM_TIMER()
ON_MESSAGE(kWaveOperationEndMessage, &CdWriteWindow::OnOperationEnd)
END_MESSAGE_MAP()

void RegisterCdWriting()
{
    InstallEmulatedRecorderWhenAsked();
    SetPlaylistWindowMaker(MakeWindow);
    SetCdImportRunner(RunCdImportDialog);
    SetPodImportRunner(RunPodImportDialog);
    SetPlaylistEffectParameterListener(FollowPlaylistEffect);
}

CdWriteWindow::CdWriteWindow()
{
    const std::string settings = SettingsPath();
    writer_.SetPrivateProfile_FilePath(settings.c_str(), 0);
    writerReady_ = writer_.Initialize() == 1;
    TheCdTrackList().defaultPreGapMs = ReadIntSetting("CDRSettings", "DefaultPreGap", 2000, kSettingsFileName, TRUE);
    effect_.Reset(FlatEqualiserProgram());
    LoadPlaylistEffectSettings(&effect_);
    if (CQVTMDIApp* app = GetQvtApp(); app != nullptr && app->GetAudioController() != nullptr)
        ApplyPlaylistEffectSettings(*app->GetAudioController(), effect_);
}

CdWriteWindow::~CdWriteWindow() = default;

BOOL CdWriteWindow::CreateWithDrive(CMDIFrameWnd* frame, LPCSTR title)
{
    if (!writerReady_) {
        ShowMessageBox(frame, IDS_CD_LIB_INIT_FAILED, 0, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    const int count = writer_.GetCdrDriveCount();
    if (count <= 0) {
        ShowMessageBox(frame, IDS_CD_NO_DRIVE, 0, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    writer_.SetCdrDrive(0);
    if (count > 1 && !ChooseDrive(frame, count))
        return FALSE;
    return Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW,
                  CRect(0, 0, 1040, 560), frame);
}

bool CdWriteWindow::ChooseDrive(CWnd* frame, int count)
{
    CQVTCdrSelectDrvDlg dialog(0, frame);
    dialog.hideSameDriveBox = 1;
    for (int i = 0; i < count; ++i) {
        char name[64] = {};
        if (writer_.GetCdrDriveName(i, name, sizeof name) > 0) {
            dialog.driveIndices.push_back(static_cast<unsigned>(i));
            dialog.driveNames.emplace_back(name);
        }
    }
    if (dialog.driveIndices.empty()) {
        ShowMessageBox(frame, IDS_CD_NO_DRIVE_INFO, 0, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (dialog.driveIndices.size() == 1)
        writer_.SetCdrDrive(static_cast<int>(dialog.driveIndices.front()));
    else if (dialog.DoModal() == IDC_CDSEL_SELECT)
        writer_.SetCdrDrive(dialog.chosenIndex);
    return true;
}

int CdWriteWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTCDWriteWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CRect none(0, 0, 10, 10);
    for (int i = 0; i < 6; ++i)
        buttons_[i].Create(Text(kButtonTexts[i]).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this,
                           kButtonIds[i]);
    autoVolume_.Create(Text(IDS_CDW_AUTO_VOLUME).c_str(), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, none, this,
                       IDC_CDW_AUTO_VOLUME);
    const UINT labelTexts[] = {IDS_CDW_CD_TITLE, IDS_CDW_CD_ARTIST, IDS_CDW_EAN};
    const UINT labelIds[] = {IDC_CDW_TITLE_LABEL, IDC_CDW_ARTIST_LABEL, IDC_CDW_EAN_LABEL};
    for (int i = 0; i < 3; ++i)
        labels_[i].Create(Text(labelTexts[i]).c_str(), WS_CHILD | WS_VISIBLE, none, this, labelIds[i]);
    total_.Create("", WS_CHILD | WS_VISIBLE, none, this, IDC_CDW_TOTAL);
    const DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    albumTitle_.Create(editStyle, none, this, IDC_CDW_TITLE, nullptr);
    albumArtist_.Create(editStyle, none, this, IDC_CDW_ARTIST, nullptr);
    ean_.Create(editStyle, none, this, IDC_CDW_EAN, nullptr);
    albumTitle_.SetLimitText(256);
    albumArtist_.SetLimitText(256);
    ean_.SetLimitText(13);
    list_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                     LVS_NOSORTHEADER,
                 none, this, IDC_CDW_LIST);
    list_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const struct {
        UINT text;
        int width;
        int format;
    } columns[] = {{IDS_CDW_COL_NUMBER, 40, LVCFMT_RIGHT}, {IDS_CDW_COL_TITLE, 200, LVCFMT_LEFT},
                   {IDS_CDW_COL_ARTIST, 160, LVCFMT_LEFT}, {IDS_CDW_COL_PREGAP, 70, LVCFMT_RIGHT},
                   {IDS_CDW_COL_TIME, 70, LVCFMT_RIGHT},  {IDS_CDW_COL_FILE, 260, LVCFMT_LEFT},
                   {IDS_CDW_COL_CROSSFADE, 90, LVCFMT_CENTER}, {IDS_CDW_COL_ISRC, 120, LVCFMT_LEFT}};
    for (int i = 0; i < kColumnCount; ++i)
        list_.InsertColumn(i, Text(columns[i].text).c_str(), columns[i].format, columns[i].width);
    cellEditor_.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, none, this, IDC_CDW_EDITOR, nullptr);
    cellEditor_.SetLimitText(256);
    history_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, none, this, IDC_CDW_HISTORY);
    history_.AddString(Text(IDS_CD_HISTORY_BROWSE).c_str());
    for (int n = 1; n <= kHistoryLimit; ++n) {
        const std::string key = "List" + std::to_string(n);
        const std::string path = ReadStringSettingCString(kHistorySection, key.c_str(), "", kSettingsFileName, TRUE);
        if (!path.empty())
            AddTrackListToHistory(path);
    }
    CreateTransport();
    DragAcceptFiles(m_hWnd, TRUE);
    RefreshList();
    return 0;
}

void CdWriteWindow::OnSize(UINT nType, int cx, int cy)
{
    CQVTCDWriteWnd::OnSize(nType, cx, cy);
    if (list_.m_hWnd != nullptr)
        Layout(cx, cy);
}

void CdWriteWindow::Layout(int cx, int cy)
{
    int x = 8;
    CClientDC dc(this);
    const auto widthOf = [&dc](CWnd& control, int room) {
        std::string text;
        control.GetWindowText(text);
        return dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx + room;
    };
    for (CButton& button : buttons_) {
        const int width = widthOf(button, 28);
        button.MoveWindow(x, 8, width, 26);
        x += width + 6;
    }
    const int labelWidth = std::max(widthOf(labels_[0], 8), widthOf(labels_[1], 8));
    const int field = 8 + labelWidth;
    labels_[0].MoveWindow(8, 46, labelWidth, 18);
    albumTitle_.MoveWindow(field, 44, 300, 22);
    labels_[1].MoveWindow(8, 70, labelWidth, 18);
    albumArtist_.MoveWindow(field, 68, 300, 22);
    const int right = field + 320;
    const int eanLabel = widthOf(labels_[2], 8);
    labels_[2].MoveWindow(right, 70, eanLabel, 18);
    ean_.MoveWindow(right + eanLabel, 68, 130, 22);
    total_.MoveWindow(right, 46, 210, 18);
    history_.MoveWindow(right + 220, 44, 240, 240);
    autoVolume_.MoveWindow(right + eanLabel + 150, 70, widthOf(autoVolume_, 30), 20);
    LayoutTransport(kTransportTop, cx);
    list_.MoveWindow(0, kBandHeight, std::max(cx, 0), std::max(cy - kBandHeight, 0));
}

void CdWriteWindow::OnDestroy()
{
    StopPreview();
    // The dialog stores its page as it goes; the window's switch is written after it.
    if (CQVTPlaylistEffectDialog* dialog = ActivePlaylistEffectDialog())
        dialog->DestroyWindow();
    StorePlaylistEffectSwitch(effect_);
    const int repeat = IsDlgButtonChecked(IDC_CDW_REPEAT) == BST_CHECKED ? 1 : 0;
    WriteIntSetting("Playlist", "LoopPlayMod", repeat, kSettingsFileName, TRUE);
    DragAcceptFiles(m_hWnd, FALSE);
    StoreHistory();
    TheCdTrackList().Clear();
    CQVTCDWriteWnd::OnDestroy();
}

int CdWriteWindow::CurrentTrack() const
{
    const int selected = list_.GetNextItem(-1, LVNI_SELECTED);
    return selected >= 0 ? selected : TheCdTrackList().Count();
}

void CdWriteWindow::ShowTotal()
{
    CString format;
    format.LoadString(IDS_CDW_TOTAL);
    const int seconds = TheCdTrackList().TotalLength() / 1000;
    char text[64];
    std::snprintf(text, sizeof text, format.GetString(), seconds / 60, seconds % 60);
    total_.SetWindowText(text);
}

void CdWriteWindow::RefreshList()
{
    CdTrackList& tracks = TheCdTrackList();
    const int keep = list_.GetNextItem(-1, LVNI_SELECTED);
    list_.DeleteAllItems();
    for (int i = 0; i < tracks.Count(); ++i) {
        const CdTrackNode& node = *tracks.NodeAt(i);
        list_.InsertItem(i, std::to_string(i + 1).c_str());
        list_.SetItemText(i, 1, node.title.c_str());
        list_.SetItemText(i, 2, node.artist.c_str());
        char gap[16];
        std::snprintf(gap, sizeof gap, "%.1f", (i == 0 ? 0 : node.preGapMs) / 1000.0);
        list_.SetItemText(i, 3, tracks.IsCrossFaded(&node) ? "X" : gap);
        list_.SetItemText(i, 4, Clock(node.totalTimeMs).c_str());
        list_.SetItemText(i, 5, FileName(node.sourcePath).c_str());
        list_.SetItemText(i, 6, i == 0 ? "" : tracks.IsCrossFaded(&node) ? "X" : "-");
        list_.SetItemText(i, kIsrcColumn, node.isrc.c_str());
    }
    if (keep >= 0 && keep < tracks.Count())
        list_.SetItemState(keep, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    albumTitle_.SetWindowText(tracks.GetAlbumTitle().c_str());
    albumArtist_.SetWindowText(tracks.GetAlbumArtist().c_str());
    ean_.SetWindowText(tracks.GetEanCode().c_str());
    autoVolume_.SetCheck(tracks.maximise ? BST_CHECKED : BST_UNCHECKED);
    ShowTotal();
    if (!playing_)
        UpdatePlaySliderRange();
}

CdWriteWindow::PartsAdded CdWriteWindow::AddMarkedParts(const std::string& path, int* at, int* added)
{
    CQVTWaveEditorMarker marker;
    CdSourceInfo info;
    CdWaveReader reader;
    if (!ReadMarkerChunk(path.c_str(), &marker) || !GetCdSourceInfo(path, &info) || info.rate <= 0 ||
        !reader.Open(path))
        return PartsAdded::None;
    const std::int64_t length = reader.Frames();
    reader.Close();
    const auto divisions = CdTrackParts(marker.markers, length, 'D');
    const auto regions = CdTrackParts(marker.markers, length, 'E');
    const bool divided = divisions.size() > 1;
    if (!divided && regions.empty())
        return PartsAdded::None;
    char flag = divided ? 'D' : 'E';
    if (divided && !regions.empty()) {
        const int answer = AfxMessageBox(IDS_CD_BOTH_MARKER_KINDS, MB_YESNOCANCEL | MB_ICONQUESTION);
        // Cancel adds nothing of this file and stops the addition.
        if (answer == IDCANCEL)
            return PartsAdded::Stop;
        flag = answer == IDYES ? 'D' : 'E';
    }
    CWaveInfoText texts;
    ReadInfoListChunk(path.c_str(), &texts);
    std::string base = texts.title;
    if (base.empty()) {
        base = FileName(path);
        if (const std::size_t dot = base.find_last_of('.'); dot != std::string::npos && dot > 0)
            base.resize(dot);
    }
    CdTrackList& tracks = TheCdTrackList();
    const auto& parts = flag == 'D' ? divisions : regions;
    CQVTWaitDlg wait(flag == 'D' ? IDS_CD_DIVIDING : IDS_CD_IMPORTING_PARTS, IDS_IMPORT_CLICK_CANCEL, this, TRUE);
    winui::PumpPendingMessages();
    for (std::size_t n = 0; n < parts.size(); ++n) {
        // A cancel between pieces keeps those already added.
        if (wait.cancelled)
            break;
        if (tracks.Count() >= kCdWriteDataMaxItems) {
            ShowMessageBox(this, IDS_CD_LIST_FULL, 0, MB_OK | MB_ICONINFORMATION);
            return PartsAdded::Stop;
        }
        const std::string part = CopyCdTrackRange(path, parts[n].first, parts[n].second, AppWorkFolder().Path());
        if (part.empty())
            return PartsAdded::Stop;
        const int number = static_cast<int>(n) + 1;
        const auto ms = static_cast<int>((parts[n].second - parts[n].first) * 1000 / info.rate);
        if (!tracks.InsertPart(*at, path, part, number, flag, ms))
            return PartsAdded::Stop;
        if (!info.IsCdFormat())
            tracks.NodeAt(*at)->convertState = 1;
        tracks.SetTitle(*at, base + " (" + std::to_string(number) + ")");
        if (!texts.artist.empty())
            tracks.SetArtist(*at, texts.artist);
        ++*at;
        ++*added;
        wait.SetPercentAndPump(static_cast<int>((n + 1) * 100 / parts.size()));
    }
    return PartsAdded::Added;
}

int CdWriteWindow::AddFiles(const std::vector<std::string>& paths)
{
    CdTrackList& tracks = TheCdTrackList();
    int at = CurrentTrack();
    int added = 0;
    for (const std::string& path : paths) {
        if (tracks.Count() >= kCdWriteDataMaxItems)
            break;
        CdSourceInfo info;
        if (!ProbeCdSource(path, &info)) {
            const std::string text = DetectCdSourceKind(path) == CdSourceKind::Mp4Aac
                                         ? Text(IDS_CD_CANNOT_ADD_AAC)
                                         : "\"" + FileName(path) + "\"\n" + Text(IDS_CD_CANNOT_ADD_FORMAT);
            ShowMessageBox(this, text.c_str(), 0, MB_OK | MB_ICONWARNING);
            continue;
        }
        if (info.kind == CdSourceKind::PcmWave) {
            const PartsAdded parts = AddMarkedParts(path, &at, &added);
            if (parts == PartsAdded::Stop)
                break;
            if (parts == PartsAdded::Added) {
                WarnOfSlowDrive(path);
                continue;
            }
        }
        if (!tracks.InsertFile(at, path, info.lengthMs, info.kind, info.IsCdFormat()))
            continue;
        const CdSourceTags tags = ReadCdSourceTags(path, info.kind);
        if (!tags.artist.empty())
            tracks.SetArtist(at, tags.artist);
        std::string title = tags.title;
        if (title.empty()) {
            title = FileName(path);
            if (const std::size_t dot = title.find_last_of('.'); dot != std::string::npos && dot > 0)
                title.resize(dot);
        }
        tracks.SetTitle(at, title);
        ++at;
        ++added;
        WarnOfSlowDrive(path);
    }
    if (added > 0) {
        modified_ = true;
        RefreshList();
    }
    return added;
}

LRESULT CdWriteWindow::OnDropFiles(WPARAM wParam, LPARAM)
{
    auto drop = reinterpret_cast<HDROP>(wParam);
    std::vector<std::string> paths;
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[1024] = {};
        if (DragQueryFile(drop, i, path, sizeof path) > 0)
            paths.emplace_back(path);
    }
    DragFinish(drop);
    AddFiles(paths);
    return 0;
}

void CdWriteWindow::OnAdd()
{
    const std::string filter = Text(IDS_CDW_ADD_FILTER);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_EXPLORER,
                       filter.c_str(), this);
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<std::string> paths;
    for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
        paths.emplace_back(dialog.GetNextPathName(pos).GetString());
    AddFiles(paths);
}

void CdWriteWindow::OnDelete()
{
    const int row = list_.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || !TheCdTrackList().Remove(row))
        return;
    modified_ = true;
    CheckCrossFadeAgainstPrevious(row);
    RefreshList();
    const int next = std::min(row, TheCdTrackList().Count() - 1);
    if (next >= 0)
        list_.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CdWriteWindow::CheckCrossFadeAgainstPrevious(int track)
{
    CdTrackList& tracks = TheCdTrackList();
    if (track <= 0 || track >= tracks.Count() || !tracks.IsCrossFaded(tracks.NodeAt(track)))
        return;
    int crossMs = 0;
    tracks.GetCrossTime(track, &crossMs);
    if (crossMs < tracks.NodeAt(track - 1)->totalTimeMs)
        return;
    CString format;
    format.LoadString(IDS_CD_RESPECIFY_CROSSFADE);
    char text[300];
    std::snprintf(text, sizeof text, format.GetString(), track + 1);
    ShowMessageBox(this, text, 0, MB_OK | MB_ICONWARNING);
    tracks.ClearCrossFade(track);
    tracks.SetPreGap(track, tracks.defaultPreGapMs);
}

void CdWriteWindow::WarnOfSlowDrive(const std::string& path)
{
    const SlowDrive drive = SlowDriveOf(path);
    if (drive == SlowDrive::None)
        return;
    CString format;
    format.LoadString(IDS_CD_SLOW_DRIVE);
    const std::string where = Text(drive == SlowDrive::Network ? IDS_CD_DRIVE_NETWORK : IDS_CD_DRIVE_CDROM);
    char text[1200];
    std::snprintf(text, sizeof text, format.GetString(), path.c_str(), where.c_str());
    ShowMessageBox(this, text, 0, MB_OK | MB_ICONWARNING);
}

void CdWriteWindow::OnAutoVolume()
{
    if (IsPlayerBusy()) {
        autoVolume_.SetCheck(TheCdTrackList().maximise ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    TheCdTrackList().SetMaximise(autoVolume_.GetCheck() == BST_CHECKED ? 1 : 0);
}

void CdWriteWindow::OnEject()
{
    writer_.EjectTray_Toggle();
}

void CdWriteWindow::LoadTrackList(const std::string& path)
{
    modified_ = false;
    if (path.empty())
        return;
    const std::string work = AppWorkFolder().Path();
    const CdWriteDataResult result = ReadCdWriteDataFile(
        path, TheCdTrackList(), ProbeCdSource, [&work](const CdTrackNode& node) { return CutCdTrackPart(node, work); });
    for (const CdWriteDataProblem& problem : result.problems) {
        CString format;
        format.LoadString(static_cast<UINT>(problem.messageId));
        char text[800];
        if (problem.messageId == 21356)
            std::snprintf(text, sizeof text, format.GetString(), problem.path.c_str(), problem.divideNumber);
        else
            std::snprintf(text, sizeof text, format.GetString(), problem.path.c_str());
        ShowMessageBox(this, text, 0, MB_OK | MB_ICONWARNING);
    }
    if (result.ok) {
        loadedPath_ = path;
        AddTrackListToHistory(path);
    }
    TheCdTrackList().SetMaximise(0);
    RefreshList();
}

void CdWriteWindow::AddTrackListToHistory(const std::string& path)
{
    std::string caption;
    if (!ReadCdWriteDataCaption(path, &caption))
        return;
    for (const std::string& known : historyPaths_)
        if (SamePath(known, path))
            return;
    const int at = static_cast<int>(historyPaths_.size());
    history_.InsertString(at, caption.c_str());
    historyPaths_.push_back(path);
}

void CdWriteWindow::OnHistoryChosen()
{
    const int chosen = history_.GetCurSel();
    if (chosen < 0)
        return;
    if (chosen >= static_cast<int>(historyPaths_.size())) {
        history_.SetCurSel(-1);
        OnLoad();
        return;
    }
    const std::string path = historyPaths_[static_cast<std::size_t>(chosen)];
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        // The list on show already is that file unless it was changed since.
        if (!SamePath(path, loadedPath_) || modified_)
            LoadTrackList(path);
        return;
    }
    CString format;
    format.LoadString(IDS_CD_HISTORY_FILE_GONE);
    const std::filesystem::path name(path);
    char text[1200];
    std::snprintf(text, sizeof text, format.GetString(), name.stem().string().c_str(),
                  name.extension().string().c_str());
    ShowMessageBox(this, text, 0, MB_OK | MB_ICONWARNING);
    history_.DeleteString(static_cast<UINT>(chosen));
    historyPaths_.erase(historyPaths_.begin() + chosen);
    history_.SetCurSel(-1);
}

void CdWriteWindow::StoreHistory()
{
    WriteStringSetting(kHistorySection, nullptr, nullptr, kSettingsFileName, TRUE);
    for (std::size_t i = 0; i < historyPaths_.size(); ++i) {
        const std::string key = "List" + std::to_string(i + 1);
        WriteStringSetting(kHistorySection, key.c_str(), historyPaths_[i].c_str(), kSettingsFileName, TRUE);
    }
}

bool CdWriteWindow::SaveTrackList(const std::string& path)
{
    CommitHeaderFields();
    if (!WriteCdWriteDataFile(path, TheCdTrackList()))
        return false;
    loadedPath_ = path;
    modified_ = false;
    AddTrackListToHistory(path);
    return true;
}

void CdWriteWindow::OnLoad()
{
    const std::string filter = Text(IDS_CD_TRACKLIST_FILTER);
    CFileDialog dialog(TRUE, "tls", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, filter.c_str(),
                       this);
    if (dialog.DoModal() == IDOK)
        LoadTrackList(dialog.GetPathName().GetString());
}

void CdWriteWindow::OnSave()
{
    const std::string filter = Text(IDS_CD_TRACKLIST_FILTER);
    CFileDialog dialog(FALSE, "tls", loadedPath_.empty() ? nullptr : loadedPath_.c_str(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
    if (dialog.DoModal() == IDOK && !SaveTrackList(dialog.GetPathName().GetString()))
        ShowMessageBox(this, IDS_CD_SAVE_FAILED, 0, MB_OK | MB_ICONWARNING);
}

void CdWriteWindow::OnWrite()
{
    WriteToCd();
}

bool CdWriteWindow::CheckTrackFiles(const CdTrackList& tracks)
{
    std::string failed;
    for (int i = 0; i < tracks.Count(); ++i) {
        std::string path;
        int preGapMs = 0;
        int totalMs = 0;
        tracks.GetBurnInfo(i, &path, &preGapMs, &totalMs);
        if (CanReadFile(path))
            continue;
        char number[32];
        std::snprintf(number, sizeof number, "Track %d", i + 1);
        if (!failed.empty())
            failed += Text(IDS_CD_TRACK_LIST_JOINER);
        failed += number;
    }
    if (failed.empty())
        return true;
    const std::string message = failed + " " + Text(IDS_CD_TRACK_FILES_LOCKED);
    ShowMessageBox(this, message.c_str(), 0, MB_OK | MB_ICONWARNING);
    return false;
}

void CdWriteWindow::WriteToCd()
{
    CommitHeaderFields();
    if (IsPlayerBusy() || playing_) {
        ShowMessageBox(this, IDS_CD_WRITE_BUSY, 0, MB_OK | MB_ICONWARNING);
        return;
    }
    CdTrackList& tracks = TheCdTrackList();
    if (!CheckTrackFiles(tracks))
        return;
    if (tracks.Count() == 0) {
        ShowMessageBox(this, IDS_CD_WRITE_EMPTY, 0, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The equaliser shapes this write only; the switch is put back whatever happens.
    struct EffectForThisWrite {
        CdTrackList& tracks;
        int kept;
        ~EffectForThisWrite() { tracks.applyEffect = kept; }
    } effectSwitch{tracks, tracks.applyEffect};
    tracks.applyEffect = IsPlaylistEffectActive() ? 1 : 0;
    {
        CQVTWaitDlg wait(IDS_IMPORT_DECODING, IDS_IMPORT_CLICK_CANCEL, this, TRUE);
        CdTrackPreparation preparation(tracks, AppWorkFolder().Path());
        CQVTMDIApp* app = GetQvtApp();
        preparation.SetEffectController(app != nullptr ? app->GetAudioController() : nullptr);
        int shownStep = kStepDecoding;
        preparation.SetProgress([&wait, &shownStep](int step, int percent) {
            if (step != shownStep) {
                shownStep = step;
                wait.SetWindowText(Text(static_cast<UINT>(step)).c_str());
            }
            wait.SetPercentSafe(percent);
            winui::PumpPendingMessages();
            return wait.cancelled ? 0 : 1;
        });
        const int prepared = preparation.PrepareForBurn(0);
        wait.Close();
        if (!preparation.LastError().empty())
            ShowMessageBox(this, preparation.LastError().c_str(), 0, MB_OK | MB_ICONERROR);
        if (!prepared)
            return;
    }
    HandOverCdText(tracks, writer_, cdText_);
    CQVTCdrRecordingDlg dialog(&writer_, this);
    dialog.DoModal();
    writer_.SetCDTextPacket(nullptr, 0);
    cdText_.clear();
    RefreshList();
}

void CdWriteWindow::OnListChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The slider spans the current track; while playing the timer moves it.
    if (!playing_)
        UpdatePlaySliderRange();
}

void CdWriteWindow::OnListDoubleClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (activate->iItem < 0 || playing_)
        return;
    int column = 0;
    for (int x = activate->ptAction.x, left = 0; column < kColumnCount; ++column) {
        left += list_.GetColumnWidth(column);
        if (x < left)
            break;
    }
    if (column == 6)
        RunFadeDialog(activate->iItem);
    else
        BeginCellEdit(activate->iItem, column);
}

namespace {

// What the fade dialog starts from when a track has no cross-fade of its
// own: the values last chosen, kept for the run.
CdFadeSettings& RememberedFades()
{
    static CdFadeSettings fades = [] {
        CdFadeSettings f;
        f.crossTimeMs = 10000;
        return f;
    }();
    return fades;
}

int Seconds(int ms)
{
    return ms / 1000;
}

} // namespace

void CdWriteWindow::RunFadeDialog(int track)
{
    CdTrackList& tracks = TheCdTrackList();
    if (track <= 0 || track >= tracks.Count())
        return;
    CdFadeSettings start = RememberedFades();
    if (tracks.IsCrossFaded(tracks.NodeAt(track)))
        tracks.GetFades(track, &start);
    CrossFadeValues values;
    values.fadeOutOn = start.fadeOutTimeMs != 0 ? 1 : 0;
    values.fadeInOn = start.fadeInTimeMs != 0 ? 1 : 0;
    values.fadeOutCurve = start.fadeOutRate;
    values.fadeInCurve = start.fadeInRate;
    values.fadeOutSec = Seconds(static_cast<int>(start.fadeOutTimeMs));
    values.fadeInSec = Seconds(static_cast<int>(start.fadeInTimeMs));
    values.overlapSec = Seconds(start.crossTimeMs);
    values.fadeOutStart = static_cast<int>(start.fadeOutStartRate);
    values.fadeOutEnd = static_cast<int>(start.fadeOutTargetRate);
    values.fadeInStart = static_cast<int>(start.fadeInStartRate);
    values.fadeInEnd = static_cast<int>(start.fadeInTargetRate);
    CQVTCrossFadeDialog dialog(values, track, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CrossFadeValues& v = dialog.values;
    if (v.overlapSec * 1000 >= tracks.NodeAt(track - 1)->totalTimeMs) {
        ShowMessageBox(this, IDS_XFADE_TOO_LONG, 0, MB_OK | MB_ICONWARNING);
        return;
    }
    CdFadeSettings chosen;
    chosen.fadeOutRate = v.fadeOutCurve;
    chosen.fadeInRate = v.fadeInCurve;
    chosen.fadeOutTimeMs = v.fadeOutOn ? static_cast<unsigned>(v.fadeOutSec) * 1000u : 0u;
    chosen.fadeInTimeMs = v.fadeInOn ? static_cast<unsigned>(v.fadeInSec) * 1000u : 0u;
    chosen.crossTimeMs = v.overlapSec * 1000;
    chosen.fadeOutStartRate = static_cast<unsigned>(v.fadeOutStart);
    chosen.fadeOutTargetRate = static_cast<unsigned>(v.fadeOutEnd);
    chosen.fadeInStartRate = static_cast<unsigned>(v.fadeInStart);
    chosen.fadeInTargetRate = static_cast<unsigned>(v.fadeInEnd);
    RememberedFades() = chosen;
    const int first = dialog.applyToAll ? 1 : track;
    const int last = dialog.applyToAll ? tracks.Count() - 1 : track;
    for (int i = first; i <= last; ++i) {
        tracks.SetFades(i, chosen);
        if (chosen.crossTimeMs == 0)
            tracks.SetPreGap(i, tracks.defaultPreGapMs);
    }
    modified_ = true;
    RefreshList();
}

void CdWriteWindow::BeginCellEdit(int row, int column)
{
    if (row < 0 || row >= TheCdTrackList().Count() || ((column < 1 || column > 3) && column != kIsrcColumn))
        return;
    CRect cell;
    list_.GetItemRect(row, &cell, LVIR_BOUNDS);
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += list_.GetColumnWidth(c);
    cell.left = left;
    cell.right = left + list_.GetColumnWidth(column);
    const CdTrackNode& node = *TheCdTrackList().NodeAt(row);
    std::string text = column == 1   ? node.title
                       : column == 2 ? node.artist
                       : column == 3 ? std::to_string(node.preGapMs / 1000)
                                     : node.isrc;
    editRow_ = row;
    editColumn_ = column;
    cellEditor_.SetLimitText(column == 3 ? 4 : column == kIsrcColumn ? kIsrcLength : 256);
    cellEditor_.SetWindowText(text.c_str());
    // The editor is the window's child, over the list's cell.
    cellEditor_.SetWindowPos(nullptr, cell.left, cell.top + kBandHeight, cell.Width(), cell.Height(),
                             SWP_SHOWWINDOW);
    cellEditor_.BringWindowToTop();
    cellEditor_.SetFocus();
    cellEditor_.SetSel(0, -1);
}

void CdWriteWindow::CommitCellEdit()
{
    if (editRow_ < 0)
        return;
    const int row = editRow_, column = editColumn_;
    std::string text;
    cellEditor_.GetWindowText(text);
    // An empty ISRC clears the track's code.
    if (column == kIsrcColumn && !text.empty() && !IsCodeOf(text, kIsrcLength, true)) {
        // The editor stays open on the text for the user to correct.
        ShowMessageBox(this, IDS_CD_ISRC_INVALID, 0, MB_OK | MB_ICONWARNING);
        cellEditor_.SetFocus();
        cellEditor_.SetSel(0, -1);
        return;
    }
    editRow_ = editColumn_ = -1;
    cellEditor_.ShowWindow(SW_HIDE);
    CdTrackList& tracks = TheCdTrackList();
    if (column == kIsrcColumn) {
        tracks.SetIsrc(row, text);
    } else if (column == 1) {
        if (MakeSafeFileName(text, nullptr)) {
            const std::string message = ForbiddenCharsMessage(Text(IDS_CD_FORBIDDEN_CHARS));
            ShowMessageBox(this, message.c_str(), 0, MB_OK | MB_ICONWARNING);
            return;
        }
        tracks.SetTitle(row, text);
    } else if (column == 2) {
        tracks.SetArtist(row, text);
    } else {
        const int ms = PreGapMs(text);
        if (ms < 0) {
            ShowMessageBox(this, IDS_CD_PREGAP_RANGE, 0, MB_OK | MB_ICONWARNING);
            return;
        }
        tracks.ClearCrossFade(row);
        tracks.SetPreGap(row, ms);
    }
    modified_ = true;
    RefreshList();
}

LRESULT CdWriteWindow::OnEditorCancel(WPARAM, LPARAM)
{
    editRow_ = editColumn_ = -1;
    cellEditor_.ShowWindow(SW_HIDE);
    RefreshList();
    return 0;
}

LRESULT CdWriteWindow::OnEditorCommit(WPARAM id, LPARAM)
{
    if (id == IDC_CDW_EDITOR)
        CommitCellEdit();
    else if (id == IDC_CDW_EAN && !CheckEanField())
        return -1;
    else
        CommitHeaderFields();
    return 0;
}

bool CdWriteWindow::CheckEanField()
{
    std::string ean;
    ean_.GetWindowText(ean);
    // An empty field is a disc without a code.
    if (ean.empty() || IsCodeOf(ean, kEanLength, false))
        return true;
    // The stored code comes back first, so that the focus the message takes
    // finds a valid field.
    ean_.SetWindowText(TheCdTrackList().GetEanCode().c_str());
    ShowMessageBox(this, IDS_CD_EAN_INVALID, 0, MB_OK | MB_ICONWARNING);
    ean_.SetFocus();
    ean_.SetSel(0, -1);
    return false;
}

void CdWriteWindow::OnHeaderFieldLeft()
{
    if (CheckEanField())
        CommitHeaderFields();
}

void CdWriteWindow::CommitHeaderFields()
{
    if (albumTitle_.m_hWnd == nullptr)
        return;
    std::string title, artist, ean;
    albumTitle_.GetWindowText(title);
    albumArtist_.GetWindowText(artist);
    ean_.GetWindowText(ean);
    CdTrackList& tracks = TheCdTrackList();
    tracks.SetAlbumTitle(title);
    tracks.SetAlbumArtist(artist);
    tracks.SetEanCode(ean);
}
