#include "Mp4TagWriter.h"

#include "AtomTreeRewriter.h"
#include "BigEndian.h"
#include "ByteSource.h"
#include "FileReplacement.h"
#include "Mp4Atoms.h"
#include "Mp4TagReader.h"

#include "VxOutside/Id3Genres.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void Put32(ByteVector& out, std::uint32_t v)
{
    unsigned char b[4];
    WriteBe32(b, v);
    out.insert(out.end(), b, b + 4);
}

void Put16(ByteVector& out, std::uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

void PutText(ByteVector& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

void PutDataHeader(ByteVector& out, std::uint32_t atom, std::size_t valueSize, std::uint32_t kind)
{
    Put32(out, static_cast<std::uint32_t>(valueSize + 24));
    Put32(out, atom);
    Put32(out, static_cast<std::uint32_t>(valueSize + 16));
    PutText(out, "data");
    Put32(out, kind);
    Put32(out, 0);
}

void TextItem(ByteVector& out, std::uint32_t atom, const std::string& text)
{
    PutDataHeader(out, atom, text.size(), 1);
    PutText(out, text);
}

void FreeFormItem(ByteVector& out, const std::string& name, const std::string& value)
{
    Put32(out, static_cast<std::uint32_t>(name.size() + value.size() + 64));
    PutText(out, "----");
    Put32(out, 28);
    PutText(out, "mean");
    Put32(out, 0);
    PutText(out, "com.apple.iTunes");
    Put32(out, static_cast<std::uint32_t>(name.size() + 12));
    PutText(out, "name");
    Put32(out, 0);
    PutText(out, name);
    Put32(out, static_cast<std::uint32_t>(value.size() + 16));
    PutText(out, "data");
    Put32(out, 1);
    Put32(out, 0);
    PutText(out, value);
}

void PairItem(ByteVector& out, std::uint32_t atom, unsigned number, unsigned total, bool trailingZero)
{
    PutDataHeader(out, atom, trailingZero ? 8 : 6, 0);
    Put16(out, 0);
    Put16(out, number);
    Put16(out, total);
    if (trailingZero)
        Put16(out, 0);
}

void NumberItem16(ByteVector& out, std::uint32_t atom, std::uint32_t kind, unsigned value)
{
    PutDataHeader(out, atom, 2, kind);
    Put16(out, value);
}

int GenreIndex(const std::string& name)
{
    for (int i = 0; i < vxoutside::kId3v1GenreCount; ++i)
        if (SameItemName(vxoutside::Id3v1GenreName(i), name))
            return i + 1;
    return 0;
}

std::uint32_t StandardItemAtom(const std::string& name)
{
    static const struct {
        const char* name;
        std::uint32_t atom;
    } kAtoms[] = {{"title", kAtomTitle},   {"artist", kAtomArtist}, {"writer", kAtomWriter},
                  {"album", kAtomAlbum},   {"group", kAtomGroup},   {"date", kAtomDate},
                  {"tool", kAtomTool},     {"comment", kAtomComment}, {"cover", FourCC("covr")}};
    for (const auto& a : kAtoms)
        if (SameItemName(a.name, name))
            return a.atom;
    return 0;
}

// The item atoms the record can carry: an old one of these is replaced (or
// dropped when the record leaves it empty), every other one is kept.
bool RecordCarries(std::uint32_t atom)
{
    switch (atom) {
    case kAtomTitle: case kAtomArtist: case kAtomWriter: case kAtomAlbum: case kAtomGroup: case kAtomDate:
    case kAtomTool: case kAtomComment: case kAtomGenreText: case FourCC("gnre"): case FourCC("trkn"):
    case FourCC("disk"): case FourCC("cpil"): case FourCC("tmpo"):
        return true;
    default:
        return false;
    }
}

struct Span {
    std::size_t start = 0;  // of the header
    std::size_t size = 0;
};

// The first child of the given type among [from, to) of data.
std::optional<Span> FindChild(const ByteVector& data, std::size_t from, std::size_t to, std::uint32_t type)
{
    for (std::size_t pos = from; to - pos >= 8 && pos < to;) {
        const std::uint32_t size = ReadBe32(&data[pos]);
        if (size < 8 || size > to - pos)
            return std::nullopt;
        if (ReadBe32(&data[pos + 4]) == type)
            return Span{pos, size};
        pos += size;
    }
    return std::nullopt;
}

ByteVector KeptItems(const ByteVector& data, const Span& ilst)
{
    ByteVector kept;
    for (std::size_t pos = ilst.start + 8, end = ilst.start + ilst.size; end - pos >= 8 && pos < end;) {
        const std::uint32_t size = ReadBe32(&data[pos]);
        if (size < 8 || size > end - pos)
            break;
        if (!RecordCarries(ReadBe32(&data[pos + 4])))
            kept.insert(kept.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
                        data.begin() + static_cast<std::ptrdiff_t>(pos + size));
        pos += size;
    }
    return kept;
}

ByteVector MetaAtom(const ByteVector& ilstPayload)
{
    ByteVector meta;
    Put32(meta, static_cast<std::uint32_t>(ilstPayload.size() + 8 + 34 + 4 + 8));
    PutText(meta, "meta");
    Put32(meta, 0);
    Put32(meta, 34);
    PutText(meta, "hdlr");
    meta.resize(meta.size() + 8, 0);
    PutText(meta, "mdirappl");
    meta.resize(meta.size() + 10, 0);
    Put32(meta, static_cast<std::uint32_t>(ilstPayload.size() + 8));
    PutText(meta, "ilst");
    meta.insert(meta.end(), ilstPayload.begin(), ilstPayload.end());
    return meta;
}

bool Grow(ByteVector& data, std::size_t at, std::int64_t by)
{
    const std::int64_t size = static_cast<std::int64_t>(ReadBe32(&data[at])) + by;
    if (size < 8 || size > 0xFFFFFFFFll)
        return false;
    WriteBe32(&data[at], static_cast<std::uint32_t>(size));
    return true;
}

// A udta that holds a meta with an item list: the item list's span.
std::optional<Span> ItemListOf(const ByteVector& data, const Span& udta, Span& meta)
{
    const auto found = FindChild(data, udta.start + 8, udta.start + udta.size, FourCC("meta"));
    if (!found || found->size < 12)
        return std::nullopt;
    meta = *found;
    return FindChild(data, meta.start + 12, meta.start + meta.size, FourCC("ilst"));
}

std::string NumberText(int value)
{
    return std::to_string(value);
}

}  // namespace

TagItemList TagItemsFromMeta(const MP4_META& meta)
{
    TagItemList items;
    const struct {
        const char* name;
        const char* text;
        int size;
    } texts[] = {{"title", meta.title, meta.titleSize},       {"artist", meta.artist, meta.artistSize},
                 {"writer", meta.writer, meta.writerSize},    {"album", meta.album, meta.albumSize},
                 {"group", meta.group, meta.groupSize},       {"comment", meta.comment, meta.commentSize},
                 {"genre", meta.genre, meta.genreSize},       {"tool", meta.tool, meta.toolSize}};
    for (const auto& t : texts)
        if (t.size > 0 && t.text != nullptr)
            items.set(t.name, std::string(t.text, static_cast<std::size_t>(t.size)).c_str());
    if (meta.year != 0)
        items.set("date", NumberText(meta.year));
    if (meta.track != 0)
        items.set("track", NumberText(meta.track));
    if (meta.totalTracks != 0)
        items.set("totaltracks", NumberText(meta.totalTracks));
    if (meta.disc != 0)
        items.set("disc", NumberText(meta.disc));
    if (meta.totalDiscs != 0)
        items.set("totaldiscs", NumberText(meta.totalDiscs));
    items.set("tempo", NumberText(meta.tempo));
    items.set("compilation", meta.compilation != 0 ? "1" : "0");
    return items;
}

ByteVector BuildIlst(const TagItemList& items)
{
    static const char* const kHandled[] = {"tracknumber", "track", "totaltracks", "discnumber", "disc", "totaldiscs",
                                           "genre", "tempo", "compilation", "title", "artist", "album", "date"};
    auto first = [&](std::initializer_list<const char*> names) -> const std::string* {
        for (const auto& item : items.items())
            for (const char* name : names)
                if (SameItemName(item.first, name))
                    return &item.second;
        return nullptr;
    };
    auto handled = [&](const std::string& name) {
        for (const char* h : kHandled)
            if (SameItemName(h, name))
                return true;
        return false;
    };
    ByteVector out;
    if (const auto* v = first({"title"}))
        TextItem(out, kAtomTitle, *v);
    if (const auto* v = first({"artist"}))
        TextItem(out, kAtomArtist, *v);
    if (const auto* v = first({"album"}))
        TextItem(out, kAtomAlbum, *v);
    if (const auto* v = first({"genre"})) {
        if (const int index = GenreIndex(*v))
            NumberItem16(out, FourCC("gnre"), 0, static_cast<unsigned>(index));
        else
            TextItem(out, kAtomGenreText, *v);
    }
    const auto* totalTracks = first({"totaltracks"});
    if (const auto* v = first({"tracknumber", "track"}))
        PairItem(out, FourCC("trkn"), static_cast<unsigned>(std::atoi(v->c_str())),
                 totalTracks ? static_cast<unsigned>(std::atoi(totalTracks->c_str())) : 0, true);
    const auto* totalDiscs = first({"totaldiscs"});
    if (const auto* v = first({"discnumber", "disc"}))
        PairItem(out, FourCC("disk"), static_cast<unsigned>(std::atoi(v->c_str())),
                 totalDiscs ? static_cast<unsigned>(std::atoi(totalDiscs->c_str())) : 0, false);
    if (const auto* v = first({"date"}))
        TextItem(out, kAtomDate, *v);
    if (const auto* v = first({"compilation"})) {
        PutDataHeader(out, FourCC("cpil"), 1, 21);
        out.push_back(static_cast<std::uint16_t>(std::atoi(v->c_str())) != 0 ? 1 : 0);
    }
    if (const auto* v = first({"tempo"}))
        NumberItem16(out, FourCC("tmpo"), 21, static_cast<unsigned>(std::atoi(v->c_str())));
    for (const auto& item : items.items()) {
        if (handled(item.first))
            continue;
        if (const std::uint32_t atom = StandardItemAtom(item.first))
            TextItem(out, atom, item.second);
        else
            FreeFormItem(out, item.first, item.second);
    }
    return out;
}

std::optional<ByteVector> BuildMoovPayload(const ByteVector& old, const TagItemList& items)
{
    ByteVector ilst = BuildIlst(items);
    std::optional<Span> udta;
    Span meta;
    std::optional<Span> list;
    for (std::size_t pos = 0; old.size() - pos >= 8 && pos < old.size();) {
        const auto child = FindChild(old, pos, old.size(), FourCC("udta"));
        if (!child)
            break;
        if (!udta)
            udta = child;
        if (auto found = ItemListOf(old, *child, meta)) {
            udta = child;
            list = found;
            break;
        }
        pos = child->start + child->size;
    }
    if (list) {
        const ByteVector kept = KeptItems(old, *list);
        ilst.insert(ilst.end(), kept.begin(), kept.end());
        const std::int64_t grow = static_cast<std::int64_t>(ilst.size() + 8) - static_cast<std::int64_t>(list->size);
        ByteVector out(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(list->start + 8));
        out.insert(out.end(), ilst.begin(), ilst.end());
        out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(list->start + list->size), old.end());
        if (!Grow(out, udta->start, grow) || !Grow(out, meta.start, grow) || !Grow(out, list->start, grow))
            return std::nullopt;
        return out;
    }
    const ByteVector newMeta = MetaAtom(ilst);
    if (udta) {
        ByteVector out(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(udta->start + udta->size));
        out.insert(out.end(), newMeta.begin(), newMeta.end());
        out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(udta->start + udta->size), old.end());
        if (!Grow(out, udta->start, static_cast<std::int64_t>(newMeta.size())))
            return std::nullopt;
        return out;
    }
    ByteVector out = old;
    Put32(out, static_cast<std::uint32_t>(newMeta.size() + 8));
    PutText(out, "udta");
    out.insert(out.end(), newMeta.begin(), newMeta.end());
    return out;
}

bool UpdateMp4Tags(std::FILE* file, const TagItemList& items)
{
    FileByteSource source(file);
    Mp4TagReader reader;
    ReadMp4Tags(source, true, reader);
    if (!reader.moovRead)
        return false;
    const ByteVector old = source.read(reader.moovOffset + reader.moovHeader,
                                       static_cast<std::size_t>(reader.moovSize - reader.moovHeader));
    const auto payload = BuildMoovPayload(old, items);
    if (!payload || payload->size() + 8 > 0xFFFFFFFFu)
        return false;
    std::uint64_t at = reader.moovOffset;
    if (reader.lastAtom != FourCC("moov")) {
        if (fseeko(file, static_cast<off_t>(reader.moovOffset + 4), SEEK_SET) != 0 || std::fwrite("free", 1, 4, file) != 4)
            return false;
        at = reader.fileSize;
    }
    ByteVector header;
    Put32(header, static_cast<std::uint32_t>(payload->size() + 8));
    PutText(header, "moov");
    if (fseeko(file, static_cast<off_t>(at), SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, header.size(), file) != header.size() ||
        std::fwrite(payload->data(), 1, payload->size(), file) != payload->size() || std::fflush(file) != 0)
        return false;
    return ftruncate(fileno(file), static_cast<off_t>(at + header.size() + payload->size())) == 0;
}

int WriteMp4Tags(const char* path, const MP4_META& meta)
{
    std::FILE* original = std::fopen(path, "r+b");
    if (original == nullptr)
        return -1;
    std::fclose(original);
    const TagItemList items = TagItemsFromMeta(meta);

    WorkCopy tagged(path);
    if (!tagged.copyFrom(path))
        return -1;
    std::FILE* file = std::fopen(tagged.path().c_str(), "r+b");
    if (file == nullptr)
        return -1;
    const bool updated = UpdateMp4Tags(file, items);
    if (std::fclose(file) != 0 || !updated)
        return -1;

    AtomTreeRewriter rewriter;
    const RewriteLoad load = rewriter.load(tagged.path().c_str());
    if (load == RewriteLoad::Unreadable)
        return -1;
    if (load == RewriteLoad::Unsupported)
        return tagged.replace(path) ? 0 : -1;
    WorkCopy rewritten(path);
    if (!rewritten.create() || !rewriter.moveMovieFirst() || !rewriter.write(rewritten.path().c_str()))
        return -1;
    return rewritten.replace(path) ? 0 : -1;
}
