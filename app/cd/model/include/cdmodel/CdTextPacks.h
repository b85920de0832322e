// CD-Text block 0 of a track list: title, performer, genre and size
// information packs, single-byte (ISO 8859-1) or double-byte (MS-JIS).
#pragma once

#include "cdmodel/CdTrackList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using CdTextPack = std::array<std::uint8_t, 18>;

class CdTextBuilder {
public:
    // One block numbers its packs in one byte.
    static constexpr int kMaxPacks = 256;
    // A converted string, terminator included, fits in 256 bytes.
    static constexpr std::size_t kMaxStringBytes = 254;

    explicit CdTextBuilder(const CdTrackList& list);
    void BuildCdTextPacks();
    int ByteSize() const { return static_cast<int>(packs_.size() * 18); }
    void CopyPacks(std::uint8_t* buffer) const;
    const std::vector<CdTextPack>& Packs() const { return packs_; }
    bool DoubleByte() const { return doubleByte_; }

private:
    struct Emitter;
    // texts[0] the titles, texts[1] the performers, album first, converted.
    void Build(const std::vector<std::string> (&texts)[2], std::size_t stringLimit);

    const CdTrackList& list_;
    int trackCount_;
    bool doubleByte_ = false;
    std::vector<CdTextPack> packs_;
};

// True when the list holds any title or artist at all.
bool HasCdText(const CdTrackList& list);

// UTF-8 text as code page 932 bytes with every character from 0x20 to 0x7D
// in its full-width form; characters outside the code page become "?".
std::string ToFullWidth(const std::string& utf8);
// The inverse for text read from a disc (UTF-8 in, UTF-8 out): the
// full-width forms of 0x20 .. 0x7D come back as the characters entered.
std::string FromFullWidth(const std::string& utf8);
// UTF-8 text as ISO 8859-1 bytes; characters outside it become "?".
std::string ToLatin1(const std::string& utf8);
// True when the text holds a character that needs two bytes in code page 932.
bool NeedsDoubleByte(const std::string& utf8);

std::uint16_t CdTextCrc16(std::uint16_t seed, const std::uint8_t* bytes, std::size_t length);
void UpdateCrc(CdTextPack& pack);
