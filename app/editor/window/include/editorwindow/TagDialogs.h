// The tag dialogs of the compressed and DSD file kinds: each shows one tag
// record's texts and numbers and, after OK, holds what the user left there.
#pragma once

#include "editor/TagRecords.h"
#include "shellui/DialogBases.h"

#include <memory>
#include <string>
#include <vector>

namespace imagekit {
class PictureImage;
}

// A dialog whose edit controls are bound to texts and numbers: filled when
// it opens, read back on OK.
class CTagFieldDialog : public CQVTDialog {
public:
    explicit CTagFieldDialog(UINT templateId);

protected:
    // limit: the most bytes the edit takes (0: no limit).
    void BindText(int id, std::string* text, int limit = 0);
    // Shown empty when 0 or less; an empty or unreadable edit gives emptyValue.
    void BindNumber(int id, int* number, int emptyValue = 0);
    BOOL OnInitDialog() override;
    void OnOK() override;
    // After the fields were read; false keeps the dialog open.
    virtual bool Accept() { return true; }

private:
    struct Field {
        int id;
        std::string* text;
        int* number;
        int limit;
        int emptyValue;
    };
    std::vector<Field> fields_;
};

// The ID3v2 tag of an MP3 file.
class CQVTMP3ID3TagV2Dlg : public CTagFieldDialog {
public:
    CQVTMP3ID3TagV2Dlg();

    std::string title, artist, album, comment, genre, track, composer, copyright;
    int year = 0;
};

// The Windows Media texts: six texts, the year, the track and a genre list.
class CQVTWMAID3TagV1Dlg : public CTagFieldDialog {
public:
    CQVTWMAID3TagV1Dlg();

    std::string title, artist, album, comment, genre, copyright;
    int year = -1;
    int track = -1;
    // The names the genre box offers.
    std::vector<std::string> genres;

protected:
    BOOL OnInitDialog() override;
};

// The Vorbis comments of an Ogg Vorbis file, or of a FLAC file.
class CQVTOggTaginfoDlg : public CTagFieldDialog {
public:
    explicit CQVTOggTaginfoDlg(bool flac);

    std::string title, artist, album, date, genre, track;
    // Further comments, "NAME=value", in their order.
    std::vector<std::string> comments;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The listed comments with a name, in the list's order.
    bool Accept() override;
    afx_msg void OnAddComment();
    afx_msg void OnDeleteComment();
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* List() const;
    void AddItem(int at, const std::string& name, const std::string& value);
    void UpdateDeleteButton();

    bool flac_;
};

// A new Vorbis comment's name and data. In a FLAC file's comments the name
// takes plain ASCII only.
class CQVTOggAddCommentDlg : public CQVTDialog {
public:
    CQVTOggAddCommentDlg(CWnd* parent, bool asciiName);

    std::string name, data;

protected:
    void OnOK() override;

private:
    bool asciiName_;
};

// The MP4 metadata texts and numbers.
class CQVTMP4MetaDlg : public CTagFieldDialog {
public:
    CQVTMP4MetaDlg();

    CMp4MetaText meta;

    // The genre box's list: the no-genre entry first, then these names.
    static const char* const kGenres[25];

protected:
    BOOL OnInitDialog() override;
    bool Accept() override;
    afx_msg void OnGenreChosen();
    DECLARE_MESSAGE_MAP()
};

// The tag of a DSF file: eight texts, the year and the picture.
class CQVTDSDID3TagV2Dlg : public CTagFieldDialog {
public:
    CQVTDSDID3TagV2Dlg();
    ~CQVTDSDID3TagV2Dlg() override;

    std::string title, artist, album, comment, track, genre, composer, copyright;
    int year = 0;
    // The picture shown (the caller's bytes; may be none).
    const unsigned char* picture = nullptr;
    int pictureSize = 0;
    // A picture file the user chose; empty when unchanged.
    std::string picturePath;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnChoosePicture();
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    void ShowPicture(const unsigned char* bytes, std::size_t size, const std::string& name);

    // The decoded picture the box draws; none when the bytes are no JPEG or PNG.
    std::unique_ptr<imagekit::PictureImage> shown_;
};
