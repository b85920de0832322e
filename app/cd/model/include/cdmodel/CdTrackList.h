// The one audio CD being laid out: album texts, the two processing switches
// and the ordered tracks with their fade and cross-fade settings, plus the
// paths every preparation step leaves behind.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct CdFadeSettings {
    double fadeOutRate = 1.0; // curve exponent of the previous track's fade-out
    double fadeInRate = 1.0;  // curve exponent of this track's fade-in
    unsigned fadeOutTimeMs = 10000;
    unsigned fadeInTimeMs = 10000;
    int crossTimeMs = 0; // overlap with the previous track
    unsigned fadeOutStartRate = 100; // percent
    unsigned fadeOutTargetRate = 0;
    unsigned fadeInStartRate = 0;
    unsigned fadeInTargetRate = 100;

    bool operator==(const CdFadeSettings& other) const;
    bool IsDefault() const { return *this == CdFadeSettings{}; }
};

// What a source file needs before it can be burnt.
enum class CdSourceKind { PcmWave, FloatWave, Aiff, Mp3, Mp4Aac, Flac, Ogg, Dsd, Other };

struct CdTrackNode {
    std::string title;
    std::string artist;
    std::string sourcePath;
    std::string currentPath;   // what stands for the track after the preparation steps
    std::string decodedPath;   // a PCM WAVE version of the source
    std::string maximisedPath; // the level maximiser's output
    std::string effectPath;    // the playlist effect's output
    std::string crossFadePath; // the track's cross-faded file
    int maximised = 0;
    int preGapMs = 0;
    int totalTimeMs = 0;
    int divideNumber = 0;  // 1-based part of a longer file, 0 for a whole file
    char divideFlag = ' '; // ' ', 'D' (between divide markers) or 'E' (marked regions)
    int decodeState = 0;   // 0 nothing, 1 must be decoded, 2 decoded
    int convertState = 0;  // 0 CD format, 1 must be converted, 2 converted
    int crossFadeState = 0;
    int dirty = 0;
    CdFadeSettings fades;
    std::string isrc;
};

class CdTrackList {
public:
    static constexpr std::size_t kAlbumTextLimit = 99;
    static constexpr std::size_t kTrackTextLimit = 254;
    static constexpr std::size_t kEanLimit = 13;
    static constexpr std::size_t kIsrcLimit = 12;

    int maximise = 0;
    int applyEffect = 0;

    // Frees every track (no file is deleted), empties the texts and switches.
    void Clear();
    int Count() const { return static_cast<int>(tracks_.size()); }
    // Index 0 or below gives the first track; null past the end.
    CdTrackNode* NodeAt(int index);
    const CdTrackNode* NodeAt(int index) const;
    CdTrackNode* Predecessor(const CdTrackNode* node);
    bool IsCrossFaded(const CdTrackNode* node) const;
    int CountCrossFaded() const;
    // Sum of the lengths, plus each later track's pre-gap minus its overlap.
    int TotalLength() const;

    int InsertFile(int index, const std::string& path, int totalTimeMs, CdSourceKind kind, bool isCdFormat);
    int InsertPart(int index, const std::string& sourcePath, const std::string& partPath, int divideNumber,
                   char divideFlag, int totalTimeMs);
    // Appends a fully described track (the CD write data reader's items).
    void Append(std::unique_ptr<CdTrackNode> node);
    int Remove(int index);
    int MoveByOne(int index, bool up);
    int MoveTo(int from, int to);

    int SetTitle(int index, const std::string& text);
    int SetArtist(int index, const std::string& text);
    int GetTitleArtist(int index, std::string* title, std::string* artist) const;
    int SetIsrc(int index, const std::string& text);
    int GetIsrc(int index, std::string* text) const;
    int SetPreGap(int index, int ms);
    int SetFades(int index, const CdFadeSettings& fades);
    int GetFades(int index, CdFadeSettings* fades) const;
    int GetCrossTime(int index, int* ms) const;
    int ClearCrossFade(int index);
    int GetTimes(int index, int* preGapMs, int* totalMs, int* crossMs) const;
    // The file to burn: the effect file while the playlist effect applies.
    int GetBurnInfo(int index, std::string* path, int* preGapMs, int* totalMs) const;
    void SetBurnPath(CdTrackNode* node, const std::string& path);

    void SetAlbumTitle(const std::string& text) { albumTitle_ = text; }
    std::string GetAlbumTitle() const { return albumTitle_.substr(0, kAlbumTextLimit); }
    void SetAlbumArtist(const std::string& text) { albumArtist_ = text; }
    std::string GetAlbumArtist() const { return albumArtist_.substr(0, kAlbumTextLimit); }
    void SetEanCode(const std::string& text) { eanCode_ = text.substr(0, kEanLimit); }
    std::string GetEanCode() const { return eanCode_; }

    int SetMaximise(int on);
    // Drops the cross-fade file; the track stands for its decoded or maximised file again.
    void ResetPrepared(CdTrackNode* node);
    void DeleteEffectFiles();

    // The pause a new track gets; set from the settings by the program.
    int defaultPreGapMs = 2000;

private:
    void MarkWithPredecessor(int index);
    void MarkIfCrossFaded(int index);
    bool CrossFadedAt(int index) const;
    bool HasCrossTime(int index) const;
    void MakeFirst(int index);
    CdTrackNode* At(int index) { return index >= 0 && index < Count() ? tracks_[index].get() : nullptr; }
    const CdTrackNode* At(int index) const { return index >= 0 && index < Count() ? tracks_[index].get() : nullptr; }

    std::string albumTitle_;
    std::string albumArtist_;
    std::string eanCode_;
    std::vector<std::unique_ptr<CdTrackNode>> tracks_;
};

// The process-wide list the CD windows share.
CdTrackList& TheCdTrackList();
