#include "cdmodel/CdTextPacks.h"

#include <iconv.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint8_t kTitle = 0x80;
constexpr std::uint8_t kPerformer = 0x81;
constexpr std::uint8_t kGenre = 0x87;
constexpr std::uint8_t kSizeInfo = 0x8F;

// Converts character by character so that one unmappable character costs
// only itself.
std::string Convert(const std::string& utf8, const char* target)
{
    iconv_t cd = iconv_open(target, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return utf8;
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        length = std::min(length, utf8.size() - i);
        char in[4];
        std::memcpy(in, utf8.data() + i, length);
        char converted[8];
        char* inPtr = in;
        char* outPtr = converted;
        std::size_t inLeft = length, outLeft = sizeof converted;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            out += '?';
        else
            out.append(converted, static_cast<std::size_t>(outPtr - converted));
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        i += length;
    }
    iconv_close(cd);
    return out;
}

bool IsSjisLead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Full-width code page 932 forms of 0x20 .. 0x7D.
constexpr std::uint8_t kPunctuation[][2] = {
    {' ', 0x40}, {'!', 0x49}, {'"', 0x68}, {'#', 0x94}, {'$', 0x90}, {'%', 0x93}, {'&', 0x95}, {'\'', 0x66},
    {'(', 0x69}, {')', 0x6A}, {'*', 0x96}, {'+', 0x7B}, {',', 0x43}, {'-', 0x7C}, {'.', 0x44}, {'/', 0x5E},
    {':', 0x46}, {';', 0x47}, {'<', 0x83}, {'=', 0x81}, {'>', 0x84}, {'?', 0x48}, {'@', 0x97}, {'[', 0x6D},
    {'\\', 0x8F}, {']', 0x6E}, {'^', 0x4F}, {'_', 0x51}, {'`', 0x65}, {'{', 0x6F}, {'|', 0x62}, {'}', 0x70},
};

bool FullWidthOf(unsigned char c, std::uint8_t* first, std::uint8_t* second)
{
    *first = 0x82;
    if (c >= '0' && c <= '9')
        *second = static_cast<std::uint8_t>(0x4F + (c - '0'));
    else if (c >= 'A' && c <= 'Z')
        *second = static_cast<std::uint8_t>(0x60 + (c - 'A'));
    else if (c >= 'a' && c <= 'z')
        *second = static_cast<std::uint8_t>(0x81 + (c - 'a'));
    else {
        *first = 0x81;
        for (const auto& row : kPunctuation)
            if (row[0] == c) {
                *second = row[1];
                return true;
            }
        return false;
    }
    return true;
}

// Cuts bytes at a character boundary of the mode's encoding.
std::string Bounded(const std::string& bytes, std::size_t limit, bool doubleByte)
{
    if (bytes.size() <= limit)
        return bytes;
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t step = doubleByte && IsSjisLead(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
        if (end + step > limit)
            break;
        end += step;
    }
    return bytes.substr(0, end);
}

const std::uint16_t* CrcTable()
{
    static std::uint16_t table[256];
    static const bool filled = [] {
        for (int i = 0; i < 256; ++i) {
            std::uint16_t crc = static_cast<std::uint16_t>(i << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
            table[i] = crc;
        }
        return true;
    }();
    (void)filled;
    return table;
}

} // namespace

std::string ToFullWidth(const std::string& utf8)
{
    const std::string sjis = Convert(utf8, "CP932");
    std::string out;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(sjis[i]);
        std::uint8_t first = 0, second = 0;
        if (IsSjisLead(c) && i + 1 < sjis.size()) {
            out += sjis[i];
            out += sjis[++i];
        } else if (c >= 0x20 && c <= 0x7D && FullWidthOf(c, &first, &second)) {
            out += static_cast<char>(first);
            out += static_cast<char>(second);
        } else {
            out += sjis[i];
        }
    }
    return out;
}

std::string FromFullWidth(const std::string& utf8)
{
    // Code points of the forms ToFullWidth writes that are not U+FF01 + (c - '!').
    struct Special {
        std::uint32_t code;
        char c;
    };
    constexpr Special kSpecial[] = {{0x3000, ' '}, {0x201D, '"'}, {0x2019, '\''}, {0x2018, '`'},
                                    {0xFFE5, '\\'}, {0x2212, '-'}};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xE0 && lead < 0xF0 && i + 2 < utf8.size()) {
            const std::uint32_t code = ((lead & 0x0Fu) << 12) |
                                       ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                                       (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            char plain = 0;
            if (code >= 0xFF01 && code <= 0xFF5D && code != 0xFF3C && code != 0xFF07 && code != 0xFF02 &&
                code != 0xFF40)
                plain = static_cast<char>('!' + (code - 0xFF01));
            for (const Special& special : kSpecial)
                if (special.code == code)
                    plain = special.c;
            if (plain != 0) {
                out += plain;
                i += 3;
                continue;
            }
        }
        out += utf8[i++];
    }
    return out;
}

std::string ToLatin1(const std::string& utf8)
{
    return Convert(utf8, "ISO-8859-1");
}

bool NeedsDoubleByte(const std::string& utf8)
{
    const std::string sjis = Convert(utf8, "CP932");
    return std::any_of(sjis.begin(), sjis.end(), [](char c) { return IsSjisLead(static_cast<unsigned char>(c)); });
}

std::uint16_t CdTextCrc16(std::uint16_t seed, const std::uint8_t* bytes, std::size_t length)
{
    const std::uint16_t* table = CrcTable();
    std::uint16_t crc = seed;
    for (std::size_t i = 0; i < length; ++i)
        crc = static_cast<std::uint16_t>((crc << 8) ^ table[((crc >> 8) ^ bytes[i]) & 0xFF]);
    return crc;
}

void UpdateCrc(CdTextPack& pack)
{
    const std::uint16_t crc = static_cast<std::uint16_t>(~CdTextCrc16(0, pack.data(), 16));
    pack[16] = static_cast<std::uint8_t>(crc >> 8);
    pack[17] = static_cast<std::uint8_t>(crc & 0xFF);
}

bool HasCdText(const CdTrackList& list)
{
    if (!list.GetAlbumTitle().empty() || !list.GetAlbumArtist().empty())
        return true;
    for (int i = 0; i < list.Count(); ++i) {
        std::string title, artist;
        list.GetTitleArtist(i, &title, &artist);
        if (!title.empty() || !artist.empty())
            return true;
    }
    return false;
}

// The running pack that strings are poured into.
struct CdTextBuilder::Emitter {
    std::vector<CdTextPack>& packs;
    std::uint8_t flag;
    int width;
    CdTextPack pack{};
    int fill = 0;
    std::uint8_t sequence = 0;

    void Start(std::uint8_t type)
    {
        pack = CdTextPack{};
        pack[0] = type;
        pack[2] = sequence;
        pack[3] = flag;
        fill = 0;
    }
    void Append()
    {
        pack[2] = sequence;
        UpdateCrc(pack);
        packs.push_back(pack);
        ++sequence;
    }
    void String(const std::string& bytes, int track)
    {
        if (fill == 0)
            pack[3] = flag;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (fill == 0)
                pack[1] = static_cast<std::uint8_t>(track);
            pack[4 + fill++] = static_cast<std::uint8_t>(bytes[i]);
            if (fill == 12) {
                Append();
                const std::uint8_t type = pack[0];
                pack = CdTextPack{};
                pack[0] = type;
                fill = 0;
                pack[3] = static_cast<std::uint8_t>(flag | std::min<std::size_t>((i + 1) / width, 15));
            }
        }
    }
    void Flush()
    {
        if (fill > 0) {
            std::fill(pack.begin() + 4 + fill, pack.begin() + 16, 0);
            Append();
        }
        fill = 0;
    }
};

CdTextBuilder::CdTextBuilder(const CdTrackList& list) : list_(list), trackCount_(list.Count()) {}

void CdTextBuilder::BuildCdTextPacks()
{
    std::vector<std::string> texts[2] = {{list_.GetAlbumTitle()}, {list_.GetAlbumArtist()}};
    for (int k = 0; k < trackCount_; ++k) {
        std::string title, artist;
        list_.GetTitleArtist(k, &title, &artist);
        texts[0].push_back(title);
        texts[1].push_back(artist);
    }
    doubleByte_ = false;
    for (const auto& group : texts)
        for (const std::string& text : group)
            doubleByte_ = doubleByte_ || NeedsDoubleByte(text);
    for (auto& group : texts)
        for (std::string& text : group) {
            const std::string source = text.empty() ? std::string(" ") : text;
            text = doubleByte_ ? ToFullWidth(source) : ToLatin1(source);
        }
    Build(texts, kMaxStringBytes);
    if (static_cast<int>(packs_.size()) <= kMaxPacks)
        return;
    // Too much text for one block: the longest bound on every string that still fits.
    std::size_t fits = 0, fails = kMaxStringBytes;
    while (fails - fits > 1) {
        const std::size_t middle = (fits + fails) / 2;
        Build(texts, middle);
        (static_cast<int>(packs_.size()) <= kMaxPacks ? fits : fails) = middle;
    }
    Build(texts, fits);
}

void CdTextBuilder::Build(const std::vector<std::string> (&texts)[2], std::size_t stringLimit)
{
    packs_.clear();
    const auto prepared = [this, stringLimit](const std::string& converted) {
        std::string bytes = Bounded(converted, stringLimit, doubleByte_);
        bytes.append(doubleByte_ ? 2 : 1, '\0');
        return bytes;
    };

    Emitter emitter{packs_, static_cast<std::uint8_t>(doubleByte_ ? 0x80 : 0), doubleByte_ ? 2 : 1};
    for (int group = 0; group < 2; ++group) {
        emitter.Start(group == 0 ? kTitle : kPerformer);
        for (std::size_t k = 0; k < texts[group].size(); ++k)
            emitter.String(prepared(texts[group][k]), static_cast<int>(k));
        emitter.Flush();
    }
    emitter.Start(kGenre);
    emitter.Append();

    int titlePacks = 0, performerPacks = 0;
    for (const CdTextPack& pack : packs_) {
        titlePacks += pack[0] == kTitle ? 1 : 0;
        performerPacks += pack[0] == kPerformer ? 1 : 0;
    }
    std::uint8_t size[36] = {};
    size[0] = doubleByte_ ? 0x80 : 0x00;
    size[1] = 1;
    size[2] = static_cast<std::uint8_t>(trackCount_ & 0xFF);
    size[3] = 1;
    size[4] = static_cast<std::uint8_t>(titlePacks);
    size[5] = static_cast<std::uint8_t>(performerPacks);
    size[11] = 1;
    size[19] = 3;
    size[20] = static_cast<std::uint8_t>(emitter.sequence - 1 + 3);
    size[28] = doubleByte_ ? 0x69 : 0x09;
    for (int part = 0; part < 3; ++part) {
        CdTextPack pack{};
        pack[0] = kSizeInfo;
        pack[1] = static_cast<std::uint8_t>(part);
        std::memcpy(&pack[4], &size[part * 12], 12);
        emitter.pack = pack;
        emitter.Append();
    }
}

void CdTextBuilder::CopyPacks(std::uint8_t* buffer) const
{
    for (std::size_t i = 0; i < packs_.size(); ++i)
        std::memcpy(buffer + i * 18, packs_[i].data(), 18);
}
