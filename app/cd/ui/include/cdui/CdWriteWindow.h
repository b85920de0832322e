// The playlist window: the CD track list with its disc texts, adding files
// by dialog or by dropping them, in-place editing of titles, artists and
// pre-gaps, the level maximiser switch, loading and saving track lists,
// playing the laid-out disc through its equaliser and writing the disc
// through the CD writer library.
#pragma once

#include "cdprepare/PlaylistEffectSettings.h"
#include "playback/OperationRequest.h"
#include "shellui/SpinTabEdits.h"
#include "shellui/FrameDialogs.h"
#include "vxcdr/VxCDR.h"

#include "winui/Controls.h"
#include "winui/ListCtrl.h"

#include <string>
#include <vector>

class CdTrackList;

class CdWriteWindow : public CQVTCDWriteWnd {
public:
    CdWriteWindow();
    ~CdWriteWindow() override;
    BOOL CreateWithDrive(CMDIFrameWnd* frame, LPCSTR title) override;

    // Adds files before the current track (at the end without one); the count added.
    int AddFiles(const std::vector<std::string>& paths);
    void LoadTrackList(const std::string& path);
    bool SaveTrackList(const std::string& path);
    void WriteToCd();
    // The list shows the global track list again.
    void RefreshList();
    CListCtrl& List() { return list_; }
    // The track lists loaded or saved before, ending with the browse entry.
    CComboBox& History() { return history_; }
    // Opens the in-place editor on a cell: column 1 title, 2 artist, 3 pre-gap, 7 ISRC.
    void BeginCellEdit(int row, int column);
    // The cross-fade dialog on a track after the first; what it sets is
    // stored in the track, or in every track after the first.
    void RunFadeDialog(int track);

    // The preview of the laid-out disc from the current track at the play
    // slider's second. Nothing starts while the player is busy or past the
    // last track; the tracks are prepared first unless skipPreparation.
    bool StartPreview(bool skipPreparation);
    void StopPreview();
    bool IsPreviewPlaying() const { return playing_; }
    // The selected track, or the track count without a selection.
    int CurrentTrack() const;
    CSliderCtrl& PlaySlider() { return slider_; }
    const PlaylistEffectSettings& PlaylistEffect() const { return effect_; }
    // The equaliser settings dialog changed a parameter; its power switch
    // becomes the window's equaliser switch.
    void OnPlaylistEffectParameter(int kind, int index, int value);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDropFiles(WPARAM wParam, LPARAM);
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnWrite();
    afx_msg void OnEject();
    afx_msg void OnLoad();
    afx_msg void OnSave();
    afx_msg void OnAutoVolume();
    afx_msg void OnHistoryChosen();
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListChanged(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnEditorCancel(WPARAM id, LPARAM);
    afx_msg LRESULT OnEditorCommit(WPARAM id, LPARAM);
    afx_msg void OnHeaderFieldLeft();
    afx_msg void OnPrevious();
    afx_msg void OnPlayPause();
    afx_msg void OnNext();
    afx_msg void OnRepeat();
    afx_msg void OnEqualiserSwitch();
    afx_msg void OnEqualiserSettings();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnOperationEnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Layout(int cx, int cy);
    // Several recorders: the one that answers, or the user's choice.
    bool ChooseDrive(CWnd* frame, int count);
    void CommitCellEdit();
    void CommitHeaderFields();
    void ShowTotal();
    enum class PartsAdded { None, Added, Stop };
    // A wave file with division or region markers becomes one track per part.
    PartsAdded AddMarkedParts(const std::string& path, int* at, int* added);
    void CreateTransport();
    void LayoutTransport(int y, int cx);
    void SetCurrentTrack(int track);
    int PlayFromCurrent();
    void OnPreviewStopped(bool keepSlider);
    void UpdatePlaySliderRange();
    void EnableEditing(bool on);
    void ShowPlaying(bool on);
    void ShowPosition(int seconds);
    // A readable track-list file enters the history once, before the browse entry.
    void AddTrackListToHistory(const std::string& path);
    void StoreHistory();
    // A file on a network share or an optical disc may not be read fast
    // enough for the burn: the user is told, the file is still added.
    void WarnOfSlowDrive(const std::string& path);
    // A cross-fade must stay shorter than the track before; one that no
    // longer is (after a delete) is cleared with a message.
    void CheckCrossFadeAgainstPrevious(int track);
    // The EAN field holds 13 digits or nothing; otherwise the user is told and
    // the field goes back to the stored code.
    bool CheckEanField();
    // Every track's file can be read; otherwise the user is told which cannot.
    bool CheckTrackFiles(const CdTrackList& tracks);
    // Whether this write renders through the equaliser.
    bool IsPlaylistEffectActive();

    CVxCDR writer_;
    bool writerReady_ = false;
    CButton buttons_[6];
    CButton autoVolume_;
    CStatic labels_[3];
    CStatic total_;
    CQVTTabEdit4 albumTitle_, albumArtist_, ean_;
    CListCtrl list_;
    CQVTTabEdit4 cellEditor_;
    int editRow_ = -1;
    int editColumn_ = -1;
    std::vector<std::uint8_t> cdText_;
    std::string loadedPath_;
    CComboBox history_;
    // The file of each history entry, in the combo's order.
    std::vector<std::string> historyPaths_;
    bool modified_ = false;

    CButton transport_[6];
    CSliderCtrl slider_;
    CStatic position_;
    PlaylistEffectSettings effect_;
    std::vector<WavePlaylistItem> playlist_;
    std::vector<std::string> playlistPaths_;
    bool playing_ = false;
    bool timerOn_ = false;
    bool holdingThumb_ = false;
    int startTrack_ = 0;
    // The controller's track offset as last seen.
    int trackOffset_ = 0;
    std::int64_t startFrame_ = 0;
};

// The index of the "FLAT" program of the graphic equaliser, -1 without one.
int FlatEqualiserProgram();

// Registers the window with the frame and the import dialog's runner.
void RegisterCdWriting();
