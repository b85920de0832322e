#include "Mp4TagReader.h"

#include "BigEndian.h"
#include "Mp4Atoms.h"

#include "VxOutside/Id3Genres.h"

#include <cstdio>
#include <cstring>

namespace {

struct AtomHeader {
    std::uint32_t type = 0;
    std::uint64_t start = 0;
    std::uint64_t size = 0;    // header included
    std::uint64_t header = 8;  // 16 with a 64-bit size
    std::uint64_t payload() const { return start + header; }
    std::uint64_t payloadSize() const { return size - header; }
    std::uint64_t end() const { return start + size; }
};

constexpr int kMaxDepth = 32;

bool IsContainer(std::uint32_t type)
{
    switch (type) {
    case FourCC("moov"): case FourCC("trak"): case FourCC("edts"): case FourCC("mdia"):
    case FourCC("minf"): case FourCC("stbl"): case FourCC("udta"):
        return true;
    default:
        return false;
    }
}

bool IsSampleTable(std::uint32_t type)
{
    switch (type) {
    case FourCC("edts"): case FourCC("stts"): case FourCC("stsz"): case FourCC("stz2"):
    case FourCC("stco"): case FourCC("stsc"):
        return true;
    default:
        return false;
    }
}

class TagWalk {
public:
    TagWalk(ByteSource& source, bool metadataOnly, Mp4TagReader& reader)
        : source_(source), metadataOnly_(metadataOnly), reader_(reader)
    {
    }

    void walkTop()
    {
        std::uint64_t pos = 0;
        AtomHeader atom;
        while (readHeader(pos, source_.size(), atom)) {
            reader_.fileSize += atom.size;
            reader_.lastAtom = atom.type;
            if (atom.type == FourCC("moov") && atom.size > atom.header) {
                reader_.moovRead = true;
                reader_.moovOffset = atom.start;
                reader_.moovSize = atom.size;
                reader_.moovHeader = atom.header;
            }
            if (IsContainer(atom.type))
                walkChildren(atom.payload(), atom.end());
            pos = atom.end();
        }
    }

private:
    // False at the end of the parent or at an atom that does not fit it.
    bool readHeader(std::uint64_t pos, std::uint64_t parentEnd, AtomHeader& atom)
    {
        unsigned char h[16];
        if (parentEnd < pos || parentEnd - pos < 8 || !source_.readExact(pos, h, 8))
            return false;
        atom.start = pos;
        atom.type = ReadBe32(h + 4);
        atom.size = ReadBe32(h);
        atom.header = 8;
        if (atom.size == 1) {
            if (parentEnd - pos < 16 || !source_.readExact(pos + 8, h + 8, 8))
                return false;
            atom.size = ReadBe64(h + 8);
            atom.header = 16;
        }
        return atom.size >= atom.header && atom.size <= parentEnd - pos;
    }

    void walkChildren(std::uint64_t pos, std::uint64_t end)
    {
        if (++depth_ <= kMaxDepth) {
            AtomHeader atom;
            while (readHeader(pos, end, atom)) {
                if (!(metadataOnly_ && IsSampleTable(atom.type))) {
                    if (IsContainer(atom.type))
                        walkChildren(atom.payload(), atom.end());
                    else
                        leaf(atom);
                }
                pos = atom.end();
            }
        }
        --depth_;
    }

    void leaf(const AtomHeader& atom)
    {
        if (atom.type == FourCC("meta"))
            meta(atom);
        else if (atom.type == FourCC("cprt"))
            copyright(atom);
    }

    void meta(const AtomHeader& atom)
    {
        // Version and flags, then the children.
        std::uint64_t pos = atom.payload() + 4;
        AtomHeader child;
        while (readHeader(pos, atom.end(), child) && child.size > child.header + 4) {
            if (child.type == FourCC("ilst"))
                itemList(child);
            pos = child.end();
        }
    }

    void copyright(const AtomHeader& atom)
    {
        const auto payload = source_.read(atom.payload(), static_cast<std::size_t>(atom.payloadSize()));
        if (payload.size() < 6)
            return;
        const std::size_t limit = payload[5];
        std::string text;
        for (std::size_t i = 6; i < payload.size() && text.size() < limit && payload[i] != 0; ++i)
            text.push_back(static_cast<char>(payload[i]));
        reader_.items.add("copyright", text);
    }

    void itemList(const AtomHeader& list)
    {
        std::uint64_t pos = list.payload();
        AtomHeader item;
        while (readHeader(pos, list.end(), item)) {
            this->item(item);
            pos = item.end();
        }
    }

    void item(const AtomHeader& item)
    {
        std::string name;
        std::string value;
        bool hasName = false;
        bool hasValue = false;
        bool complete = false;
        std::uint64_t pos = item.payload();
        AtomHeader child;
        while (readHeader(pos, item.end(), child)) {
            pos = child.end();
            if (complete)
                continue;
            if (child.type == FourCC("data")) {
                if (child.payloadSize() < 8)
                    continue;
                const auto data = source_.read(child.payload() + 8, static_cast<std::size_t>(child.payloadSize() - 8));
                complete = numberItem(item.type, data);
                if (!complete && !isNumberAtom(item.type)) {
                    value.assign(data.begin(), data.end());
                    value = value.c_str();
                    hasValue = true;
                }
            } else if (child.type == FourCC("name") && child.payloadSize() >= 4) {
                const auto text = source_.read(child.payload() + 4, static_cast<std::size_t>(child.payloadSize() - 4));
                name.assign(text.begin(), text.end());
                name = name.c_str();
                hasName = true;
            }
        }
        if (hasValue && !complete)
            reader_.items.add(hasName ? name : DerivedItemName(item.type), value);
    }

    static bool isNumberAtom(std::uint32_t type)
    {
        return type == FourCC("trkn") || type == FourCC("disk");
    }

    // tmpo, gnre, trkn and disk: true when the item is complete.
    bool numberItem(std::uint32_t type, const std::vector<unsigned char>& data)
    {
        if ((type == FourCC("tmpo") || type == FourCC("gnre")) && data.size() >= 2) {
            const unsigned value = ReadBe16(data.data());
            if (type == FourCC("tmpo")) {
                char text[16];
                std::snprintf(text, sizeof text, "%.5u BPM", value);
                reader_.items.add("tempo", text);
            } else if (const char* genre = vxoutside::Id3v1GenreName(static_cast<int>(value) - 1)) {
                reader_.items.add("genre", genre);
            }
            return true;
        }
        if (isNumberAtom(type) && data.size() >= 6) {
            const bool track = type == FourCC("trkn");
            const unsigned number = ReadBe16(&data[2]);
            const unsigned total = ReadBe16(&data[4]);
            reader_.items.add(track ? "track" : "disc", std::to_string(number));
            if (total != 0)
                reader_.items.add(track ? "totaltracks" : "totaldiscs", std::to_string(total));
            return true;
        }
        return false;
    }

    ByteSource& source_;
    bool metadataOnly_;
    Mp4TagReader& reader_;
    int depth_ = 0;
};

}  // namespace

const char* DerivedItemName(std::uint32_t type)
{
    switch (type) {
    case kAtomTitle: return "title";
    case kAtomArtist: return "artist";
    case kAtomWriter: return "writer";
    case kAtomAlbum: return "album";
    case kAtomDate: return "date";
    case kAtomTool: return "tool";
    case kAtomComment: return "comment";
    case kAtomGenreText: return "genre";
    case FourCC("trkn"): return "track";
    case FourCC("disk"): return "disc";
    case FourCC("cpil"): return "compilation";
    case FourCC("gnre"): return "genre";
    case FourCC("tmpo"): return "tempo";
    case FourCC("covr"): return "cover";
    case kAtomGroup: return "group";
    default: return "unknown";
    }
}

void ReadMp4Tags(ByteSource& source, bool metadataOnly, Mp4TagReader& reader)
{
    reader = Mp4TagReader{};
    TagWalk(source, metadataOnly, reader).walkTop();
}
