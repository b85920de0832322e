// The marker edit dialog: a marker's position (minutes, seconds,
// milliseconds and samples kept in step), its type, its name and, for a
// chapter, a URL title, a URL and a picture. Several markers at once offer
// only the fields they may share.
#pragma once

#include "document/Markers.h"
#include "shellui/DialogBases.h"
#include "shellui/MultiImageFormatStatic.h"

#include <cstdint>
#include <string>

class CQVTWaveMarkEditDlg : public CQVTDialog {
public:
    // position -1 means 0.
    CQVTWaveMarkEditDlg(std::int64_t position, const std::string& name, int type, std::int64_t maxPosition,
                        std::uint32_t sampleRate, const std::string& urlTitle, const std::string& url,
                        const CMarkerImageRef& picture, CWnd* parent);

    void SetCaption(const std::string& caption) { caption_ = caption; }
    void SetSeveralMarkers(BOOL several) { several_ = several; }

    // After OK.
    std::int64_t GetPosition() const { return position_; }
    const std::string& GetName() const { return name_; }
    int GetType() const { return type_; }
    const std::string& GetUrlTitle() const { return urlTitle_; }
    const std::string& GetUrl() const { return url_; }
    const CMarkerImageRef& GetPicture() const { return picture_; }

    BOOL IsChapterLayoutShown() const { return chapterShown_; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateLayout();
    void ShowTimeFields();
    void ShowSampleField();
    void OnMinutesChanged();
    void OnSecondsChanged();
    void OnMillisecondsChanged();
    void OnSamplesChanged();
    void OnTypeClicked();
    void OnBrowse();
    void OnDeletePicture();
    void ReadTexts();
    int CheckedType() const;
    unsigned SpinValue(UINT spinId) const;

    std::int64_t position_;
    std::int64_t maxPosition_;
    std::uint32_t sampleRate_;
    int minutes_ = 0;
    int seconds_ = 0;
    int milliseconds_ = 0;
    std::string name_;
    int type_;
    std::string urlTitle_;
    std::string url_;
    CMarkerImageRef picture_;
    std::string caption_;
    BOOL several_ = FALSE;
    int fullHeight_ = 0;
    int compactHeight_ = 0;
    BOOL chapterShown_ = TRUE;
    BOOL ready_ = FALSE;
    CQVTMultiImageFormatStatic pictureView_;
};

// What the marker list opens the dialog with and, after OK, what it holds.
struct MarkerEditRequest {
    UINT captionId = 0;
    UINT helpContext = 0;
    BOOL multiMarker = FALSE;
    MarkInfo marker;
    std::int64_t documentLength = 0;
    int sampleRate = 44100;
};

// Runs the dialog modally under the owner; on OK the request's marker holds
// the chosen position, name, type, texts and picture. TRUE on OK.
BOOL RunMarkerEditDialog(MarkerEditRequest& request, CWnd* owner);
