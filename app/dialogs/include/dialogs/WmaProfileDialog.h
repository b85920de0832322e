// "Advanced": how the batch conversion encodes Windows Media audio, as one
// of the runtime's system profiles, remembered in the settings.
#pragma once

#include "shellui/DialogBases.h"
#include "win32/types.h"

#include <cstdint>
#include <string>
#include <vector>

// The profile a choice stands for.
struct WmaProfileChoice {
    std::uint32_t version = 0; // 0x70000 or 0x80000 for a system profile
    std::uint32_t index = 0;   // the system profile's index
    int vbr = 0;
    int passes = 0;
    std::u16string text; // a custom profile's text; empty for system profiles
    std::string codecText;
    std::string formatText;
    int codecPosition = -1; // the dialog's list places
    int formatPosition = -1;
};

class CQVTMovieMasteringDialogWmvCustomProfile : public CQVTDialog {
public:
    explicit CQVTMovieMasteringDialogWmvCustomProfile(CWnd* parent);

    // List places given by the owner; -1, -1 for none.
    void SetSelection(int codec, int format);
    int GetCodecIndex();
    int GetFormatIndex();
    // The preset's profile, or the stored choice's without a preset; nothing
    // is saved. False when there is no such profile.
    bool DescribeSelection(WmaProfileChoice* choice);
    // The last applied choice (after OK: the one confirmed).
    const WmaProfileChoice& Result() const { return result_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnCodecChange();
    DECLARE_MESSAGE_MAP()

private:
    struct Format {
        std::uint32_t index;
        std::string name;
        GUID id;
    };
    struct Codec {
        std::uint32_t version;
        std::string name;
        std::vector<Format> formats;
    };

    void BuildProfileLists();
    bool ReadStoredSelection(int* codec, int* format);
    bool Describe(int codec, int format, WmaProfileChoice* choice) const;
    void FillFormatCombo(int position);
    void ApplySelection(int codec, int format, bool save);

    bool built_ = false;
    std::vector<Codec> codecs_;
    int presetCodec_ = -1;
    int presetFormat_ = -1;
    WmaProfileChoice result_;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", and back (false for another text).
std::string GuidText(const GUID& id);
bool ParseGuidText(const std::string& text, GUID* id);
