#include "AtomTreeRewriter.h"
#include "Mp4TagWriter.h"

#include "BoxBuilder.h"
#include "MediaDecode/MediaDecode.h"
#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

struct MetaBuffers {
    char title[256], artist[256], writer[256], album[256], comment[256], genre[256], tool[256], group[256],
        copyright[256];
    MP4_META meta{};
    explicit MetaBuffers(int capacity = 256)
    {
        meta.title = title;
        meta.titleSize = capacity;
        meta.artist = artist;
        meta.artistSize = capacity;
        meta.writer = writer;
        meta.writerSize = capacity;
        meta.album = album;
        meta.albumSize = capacity;
        meta.comment = comment;
        meta.commentSize = capacity;
        meta.genre = genre;
        meta.genreSize = capacity;
        meta.tool = tool;
        meta.toolSize = capacity;
        meta.group = group;
        meta.groupSize = capacity;
        meta.copyright = copyright;
        meta.copyrightSize = capacity;
    }
};

void SetText(char*& field, int& size, const char* text)
{
    field = const_cast<char*>(text);
    size = static_cast<int>(std::strlen(text));
}

std::map<std::string, std::string> FfprobeTags(const std::string& path)
{
    std::map<std::string, std::string> tags;
    const std::string text =
        RunCapture("ffprobe -v error -show_entries format_tags -of default=noprint_wrappers=1 " + Quoted(path));
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end - pos);
        const std::size_t eq = line.find('=');
        if (line.rfind("TAG:", 0) == 0 && eq != std::string::npos)
            tags[line.substr(4, eq - 4)] = line.substr(eq + 1);
        pos = end == std::string::npos ? text.size() : end + 1;
    }
    return tags;
}

std::vector<std::string> TopAtoms(const std::string& path)
{
    const auto bytes = ReadAllBytes(path);
    std::vector<std::string> types;
    for (std::size_t pos = 0; pos + 8 <= bytes.size();) {
        const std::uint32_t size = static_cast<std::uint32_t>(bytes[pos] << 24 | bytes[pos + 1] << 16 |
                                                              bytes[pos + 2] << 8 | bytes[pos + 3]);
        types.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                           bytes.begin() + static_cast<std::ptrdiff_t>(pos + 8));
        if (size < 8)
            break;
        pos += size;
    }
    return types;
}

std::string MakeM4a(const TempDir& dir, const std::string& name, const std::string& options = "")
{
    const std::string path = dir.file(name);
    MakeSineFile(path, 1000, 44100, 2, 1.0, "-c:a aac " + options);
    return path;
}

}  // namespace

TEST(TagRead, ItemsFfmpegWrote)
{
    TempDir dir;
    const std::string path =
        MakeM4a(dir, "t.m4a",
                "-metadata title=Title -metadata artist=Art -metadata composer=Comp -metadata album=Alb "
                "-metadata date=2024-05-01 -metadata track=3/12 -metadata disc=2/3 -metadata genre=Rock "
                "-metadata comment=Cmt -metadata grouping=Grp -metadata compilation=1 -metadata tmpo=120");
    MetaBuffers b;
    ASSERT_EQ(get_IDTag(path.c_str(), &b.meta), 0);
    EXPECT_STREQ(b.title, "Title");
    EXPECT_STREQ(b.artist, "Art");
    EXPECT_STREQ(b.writer, "Comp");
    EXPECT_STREQ(b.album, "Alb");
    EXPECT_STREQ(b.comment, "Cmt");
    EXPECT_STREQ(b.genre, "Rock");
    EXPECT_STREQ(b.group, "Grp");
    EXPECT_EQ(std::strncmp(b.tool, "Lavf", 4), 0);
    EXPECT_EQ(b.meta.year, 2024);
    EXPECT_EQ(b.meta.track, 3);
    EXPECT_EQ(b.meta.totalTracks, 12);
    EXPECT_EQ(b.meta.disc, 2);
    EXPECT_EQ(b.meta.totalDiscs, 3);
    EXPECT_EQ(b.meta.compilation, 1);
    EXPECT_EQ(b.meta.tempo, 120);
}

TEST(TagRead, UntaggedFilesMissingFilesAndShortBuffers)
{
    TempDir dir;
    const std::string plain = MakeM4a(dir, "p.m4a", "-fflags +bitexact -map_metadata -1");
    MetaBuffers b;
    std::memset(b.title, 'x', sizeof b.title);
    b.meta.year = 7;
    ASSERT_EQ(get_IDTag(plain.c_str(), &b.meta), 0);
    EXPECT_STREQ(b.title, "");
    EXPECT_EQ(b.meta.year, 0);
    EXPECT_EQ(b.meta.tempo, 0);
    EXPECT_EQ(get_IDTag(dir.file("missing.m4a").c_str(), &b.meta), -1);

    const std::string longTitle = MakeM4a(dir, "l.m4a", "-metadata title=ABCDEFGHIJ -metadata track=4");
    MetaBuffers small(5);
    ASSERT_EQ(get_IDTag(longTitle.c_str(), &small.meta), 0);
    EXPECT_STREQ(small.title, "ABCD");
    EXPECT_EQ(small.meta.track, 4);
    EXPECT_EQ(small.meta.totalTracks, 0);
}

TEST(TagRead, NumberItemsGenreIndexAndFreeForm)
{
    // Hand-made items: gnre 18, a six-byte disk, a free-form item and cprt.
    auto data = [](std::uint32_t kind, const Bytes& value) {
        Bytes p;
        AppendBe(p, kind, 4);
        AppendBe(p, 0, 4);
        p.insert(p.end(), value.begin(), value.end());
        return Box("data", p);
    };
    Bytes freeName;
    AppendBe(freeName, 0, 4);
    AppendText(freeName, "MOOD");
    Bytes mean;
    AppendBe(mean, 0, 4);
    AppendText(mean, "com.apple.iTunes");
    const Bytes ilst = Box("ilst", Join({Box("gnre", data(0, {0, 18})), Box("disk", data(0, {0, 0, 0, 2, 0, 3})),
                                         Box("----", Join({Box("mean", mean), Box("name", freeName),
                                                           data(1, {'c', 'a', 'l', 'm'})}))}));
    Bytes metaPayload;
    AppendBe(metaPayload, 0, 4);
    const Bytes meta = Box("meta", Join({metaPayload, ilst}));
    Bytes cprt;
    AppendBe(cprt, 0, 4);
    cprt.push_back(0x55);
    cprt.push_back(0xC4);
    AppendText(cprt, "(c) us");
    cprt.push_back(0);
    const Bytes file = Join({Box("ftyp", Bytes(16, 0)), Box("moov", Box("udta", Join({meta, Box("cprt", cprt)})))});
    TempDir dir;
    WriteAllBytes(dir.file("h.m4a"), file);
    MetaBuffers b;
    ASSERT_EQ(get_IDTag(dir.file("h.m4a").c_str(), &b.meta), 0);
    EXPECT_STREQ(b.genre, "Rock");
    EXPECT_EQ(b.meta.disc, 2);
    EXPECT_EQ(b.meta.totalDiscs, 3);
    EXPECT_STREQ(b.copyright, "(c) us");
}

TEST(TagWrite, ItemListLayouts)
{
    MP4_META meta{};
    SetText(meta.title, meta.titleSize, "A");
    const Bytes only = BuildIlst(TagItemsFromMeta(meta));
    const Bytes expected = Join({{0, 0, 0, 25, 0xA9, 'n', 'a', 'm', 0, 0, 0, 17, 'd', 'a', 't', 'a', 0, 0, 0, 1, 0, 0, 0, 0, 'A'},
                                 {0, 0, 0, 25, 'c', 'p', 'i', 'l', 0, 0, 0, 17, 'd', 'a', 't', 'a', 0, 0, 0, 21, 0, 0, 0, 0, 0},
                                 {0, 0, 0, 26, 't', 'm', 'p', 'o', 0, 0, 0, 18, 'd', 'a', 't', 'a', 0, 0, 0, 21, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(only, expected);

    TagItemList items;
    items.set("genre", "rock");
    items.set("totaltracks", "9");
    items.set("disc", "2");
    items.set("totaldiscs", "3");
    items.set("MOOD", "calm");
    const Bytes list = BuildIlst(items);
    const Bytes gnre = {0, 0, 0, 26, 'g', 'n', 'r', 'e', 0, 0, 0, 18, 'd', 'a', 't', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 18};
    EXPECT_TRUE(std::equal(gnre.begin(), gnre.end(), list.begin()));
    const Bytes disk = {0, 0, 0, 30, 'd', 'i', 's', 'k', 0, 0, 0, 22, 'd', 'a', 't', 'a', 0, 0, 0, 0, 0, 0, 0, 0,
                        0, 0, 0, 2, 0, 3};
    EXPECT_TRUE(std::equal(disk.begin(), disk.end(), list.begin() + 26));
    // No track number: no trkn; the free-form item follows with its mean.
    EXPECT_EQ(list.size(), 26u + 30u + (4 + 4 + 64));
    EXPECT_EQ(std::string(list.begin() + 60, list.begin() + 64), "----");
    EXPECT_EQ(std::string(list.begin() + 76, list.begin() + 92), "com.apple.iTunes");

    TagItemList other;
    other.set("genre", "Not A Genre");
    const Bytes text = BuildIlst(other);
    EXPECT_EQ(text[4], 0xA9);
    EXPECT_EQ(std::string(text.begin() + 5, text.begin() + 8), "gen");
}

TEST(TagWrite, NewMetaAtomsWhereTheMovieHasNone)
{
    MP4_META meta{};
    SetText(meta.title, meta.titleSize, "A");
    const TagItemList items = TagItemsFromMeta(meta);
    const Bytes ilst = BuildIlst(items);
    Bytes metaPayload;
    AppendBe(metaPayload, 0, 4);
    const Bytes handler = {0, 0, 0, 34, 'h', 'd', 'l', 'r', 0, 0, 0, 0, 0, 0, 0, 0, 'm', 'd', 'i', 'r', 'a', 'p', 'p',
                           'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes newMeta = Box("meta", Join({metaPayload, handler, Box("ilst", ilst)}));
    const Bytes mvhd = Box("mvhd", Bytes(100, 0));

    // No udta: one is added behind the movie's atoms.
    EXPECT_EQ(BuildMoovPayload(mvhd, items), Join({mvhd, Box("udta", newMeta)}));
    // A udta without meta keeps its atoms and takes the meta behind them.
    const Bytes cprt = Box("cprt", Bytes(10, 1));
    EXPECT_EQ(BuildMoovPayload(Join({mvhd, Box("udta", cprt), Box("trak", Bytes(8, 2))}), items),
              Join({mvhd, Box("udta", Join({cprt, newMeta})), Box("trak", Bytes(8, 2))}));
    // An existing list is replaced and every size on its way grows with it.
    const Bytes old = Join({mvhd, Box("udta", Box("meta", Join({metaPayload, handler, Box("ilst", Bytes(40, 0))})))});
    EXPECT_EQ(BuildMoovPayload(old, items), Join({mvhd, Box("udta", newMeta)}));
}

TEST(TagWrite, FfprobeAndFaadReadWhatWeWrite)
{
    TempDir dir;
    const std::string path = MakeM4a(dir, "w.m4a");
    const auto before = FfmpegDecode(path, dir.file("before.raw"));
    MP4_META meta{};
    SetText(meta.title, meta.titleSize, "Our Title");
    SetText(meta.artist, meta.artistSize, "Our Artist");
    SetText(meta.writer, meta.writerSize, "Our Writer");
    SetText(meta.album, meta.albumSize, "Our Album");
    SetText(meta.comment, meta.commentSize, "Our Comment");
    SetText(meta.genre, meta.genreSize, "Jazz");
    SetText(meta.group, meta.groupSize, "Our Group");
    SetText(meta.tool, meta.toolSize, "Our Tool");
    meta.year = 1999;
    meta.track = 4;
    meta.totalTracks = 10;
    meta.disc = 1;
    meta.totalDiscs = 2;
    meta.compilation = 1;
    meta.tempo = 96;
    ASSERT_EQ(put_IDTag(path.c_str(), &meta), 0);

    auto tags = FfprobeTags(path);
    EXPECT_EQ(tags["title"], "Our Title");
    EXPECT_EQ(tags["artist"], "Our Artist");
    EXPECT_EQ(tags["composer"], "Our Writer");
    EXPECT_EQ(tags["album"], "Our Album");
    EXPECT_EQ(tags["comment"], "Our Comment");
    EXPECT_EQ(tags["genre"], "Jazz");
    EXPECT_EQ(tags["grouping"], "Our Group");
    EXPECT_EQ(tags["encoder"], "Our Tool");
    EXPECT_EQ(tags["date"], "1999");
    EXPECT_EQ(tags["track"], "4/10");
    EXPECT_EQ(tags["disc"], "1/2");
    EXPECT_EQ(tags["compilation"], "1");
    const std::string faad = RunCapture("faad -i " + Quoted(path) + " 2>&1");
    EXPECT_NE(faad.find("Our Title"), std::string::npos) << faad;
    EXPECT_NE(faad.find("Jazz"), std::string::npos);
    EXPECT_NE(faad.find("4/10"), std::string::npos);
    EXPECT_NE(faad.find("96"), std::string::npos);

    // Our reader reads it back, and the audio is untouched.
    MetaBuffers b;
    ASSERT_EQ(get_IDTag(path.c_str(), &b.meta), 0);
    EXPECT_STREQ(b.title, "Our Title");
    EXPECT_STREQ(b.genre, "Jazz");
    EXPECT_EQ(b.meta.tempo, 96);
    EXPECT_EQ(b.meta.totalDiscs, 2);
    EXPECT_EQ(FfmpegDecode(path, dir.file("after.raw")), before);
}

TEST(TagWrite, EmptyRecordStillWritesTempoAndCompilation)
{
    TempDir dir;
    const std::string path = MakeM4a(dir, "e.m4a", "-metadata title=Old");
    MP4_META meta{};
    ASSERT_EQ(put_IDTag(path.c_str(), &meta), 0);
    const std::string faad = RunCapture("faad -i " + Quoted(path) + " 2>&1");
    EXPECT_NE(faad.find("Compilation"), std::string::npos) << faad;
    EXPECT_NE(faad.find("BPM"), std::string::npos);
    EXPECT_EQ(faad.find("Old"), std::string::npos);
}

TEST(TagWrite, MovieAtomGoesBeforeTheMediaDataAndAudioStaysIdentical)
{
    for (const std::string flags : {"", "-movflags +faststart"}) {
        TempDir dir;
        const std::string path = MakeM4a(dir, "m.m4a", flags + " -metadata title=Old");
        const auto before = FfmpegDecode(path, dir.file("before.raw"));
        const auto oldAtoms = TopAtoms(path);
        MP4_META meta{};
        SetText(meta.title, meta.titleSize, "New");
        ASSERT_EQ(put_IDTag(path.c_str(), &meta), 0);
        const auto atoms = TopAtoms(path);
        const auto moov = std::find(atoms.begin(), atoms.end(), "moov");
        const auto mdat = std::find(atoms.begin(), atoms.end(), "mdat");
        ASSERT_NE(moov, atoms.end());
        ASSERT_NE(mdat, atoms.end());
        EXPECT_LT(moov, mdat) << flags;
        const bool moovWasFirst = std::find(oldAtoms.begin(), oldAtoms.end(), "moov") <
                                  std::find(oldAtoms.begin(), oldAtoms.end(), "mdat");
        // A movie atom before the media data is left as a free atom.
        EXPECT_EQ(std::count(atoms.begin(), atoms.end(), "free") -
                      std::count(oldAtoms.begin(), oldAtoms.end(), "free"),
                  moovWasFirst ? 1 : 0)
            << flags;
        EXPECT_EQ(FfmpegDecode(path, dir.file("after.raw")), before) << flags;
        EXPECT_EQ(FfprobeTags(path)["title"], "New");
    }
}

TEST(TagWrite, CoverArtAndFreeFormItemsSurvive)
{
    TempDir dir;
    const std::string plain = MakeM4a(dir, "p.m4a");
    ASSERT_TRUE(RunQuiet("ffmpeg -nostdin -y -f lavfi -i color=c=red:s=16x16:d=1 -frames:v 1 " +
                         Quoted(dir.file("c.jpg"))));
    const std::string path = dir.file("c.m4a");
    ASSERT_TRUE(RunQuiet("ffmpeg -nostdin -y -i " + Quoted(plain) + " -i " + Quoted(dir.file("c.jpg")) +
                         " -map 0:a -map 1 -c copy -disposition:v:0 attached_pic " + Quoted(path)));
    const std::string streams = "ffprobe -v error -show_entries stream=codec_name -of csv=p=0 " + Quoted(path);
    ASSERT_NE(RunCapture(streams).find("mjpeg"), std::string::npos);
    // A free-form item, written through the item list as no record can.
    TagItemList mood;
    mood.set("MOOD", "calm");
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_TRUE(UpdateMp4Tags(file, mood));
    std::fclose(file);
    ASSERT_EQ(FfprobeTags(path)["MOOD"], "calm");
    ASSERT_NE(RunCapture(streams).find("mjpeg"), std::string::npos);

    MP4_META meta{};
    SetText(meta.title, meta.titleSize, "With Cover");
    ASSERT_EQ(put_IDTag(path.c_str(), &meta), 0);
    EXPECT_NE(RunCapture(streams).find("mjpeg"), std::string::npos);
    auto tags = FfprobeTags(path);
    EXPECT_EQ(tags["title"], "With Cover");
    EXPECT_EQ(tags["MOOD"], "calm");
}

TEST(TagWrite, FailuresLeaveTheFileAsItWas)
{
    TempDir dir;
    MP4_META meta{};
    SetText(meta.title, meta.titleSize, "X");
    EXPECT_EQ(put_IDTag(dir.file("missing.m4a").c_str(), &meta), -1);
    // Not an MP4 file: nothing to tag, and nothing changes.
    const Bytes text = {'n', 'o', 't', ' ', 'm', 'p', '4', '\n'};
    WriteAllBytes(dir.file("t.m4a"), text);
    EXPECT_EQ(put_IDTag(dir.file("t.m4a").c_str(), &meta), -1);
    EXPECT_EQ(ReadAllBytes(dir.file("t.m4a")), text);
    // No work file is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

TEST(Rewriter, ChunkOffsetsFollowTheMediaDataAndTheNextTrackIdIsKept)
{
    // ftyp, free, mdat, moov with two tracks, as the tag writer leaves a file.
    Bytes mvhd(100, 0);
    mvhd[99] = 7;  // next track id
    auto stco = [](std::initializer_list<std::uint32_t> offsets) {
        Bytes p;
        AppendBe(p, 0, 4);
        AppendBe(p, offsets.size(), 4);
        for (auto o : offsets)
            AppendBe(p, o, 4);
        return Box("stco", p);
    };
    const Bytes ftyp = Box("ftyp", Bytes(16, 0));
    const Bytes free = Box("free", Bytes(0));
    const Bytes media = Box("mdat", Bytes(64, 0xAB));
    const std::uint32_t mdatPayload = static_cast<std::uint32_t>(ftyp.size() + free.size() + 8);
    auto track = [&](std::uint32_t first) {
        return Box("trak", Box("mdia", Box("minf", Box("stbl", stco({first, first + 16})))));
    };
    const Bytes moov = Box("moov", Join({Box("mvhd", mvhd), track(mdatPayload), track(mdatPayload + 32)}));
    TempDir dir;
    WriteAllBytes(dir.file("in.mp4"), Join({ftyp, free, media, moov}));
    AtomTreeRewriter rewriter;
    ASSERT_EQ(rewriter.load(dir.file("in.mp4").c_str()), RewriteLoad::Loaded);
    ASSERT_TRUE(rewriter.moveMovieFirst());
    ASSERT_TRUE(rewriter.write(dir.file("out.mp4").c_str()));
    const auto out = ReadAllBytes(dir.file("out.mp4"));
    EXPECT_EQ(TopAtoms(dir.file("out.mp4")), (std::vector<std::string>{"ftyp", "free", "moov", "mdat"}));
    ASSERT_EQ(out.size(), ftyp.size() + free.size() + moov.size() + media.size());
    const std::size_t newPayload = ftyp.size() + free.size() + moov.size() + 8;
    EXPECT_EQ(out[newPayload], 0xAB);
    // Both tracks' offsets grew by the movie atom's size.
    const Bytes movedMoov(out.begin() + static_cast<std::ptrdiff_t>(ftyp.size() + free.size()),
                          out.begin() + static_cast<std::ptrdiff_t>(ftyp.size() + free.size() + moov.size()));
    const Bytes expectedMoov = Box("moov", Join({Box("mvhd", mvhd), track(mdatPayload + static_cast<std::uint32_t>(moov.size())),
                                                 track(mdatPayload + static_cast<std::uint32_t>(moov.size()) + 32)}));
    EXPECT_EQ(movedMoov, expectedMoov);
}

TEST(Rewriter, RefusesWhatItCannotRewrite)
{
    TempDir dir;
    const Bytes ftyp = Box("ftyp", Bytes(16, 0));
    Bytes co64;
    AppendBe(co64, 0, 8);
    const Bytes withCo64 = Join({ftyp, Box("moov", Box("trak", Box("mdia", Box("minf", Box("stbl", Box("co64", co64)))))),
                                 Box("mdat", Bytes(8, 0))});
    Bytes bigMdat = Join({ftyp, Box("moov", Bytes(0))});
    AppendBe(bigMdat, 1, 4);
    AppendText(bigMdat, "mdat");
    AppendBe(bigMdat, 24, 8);
    AppendBe(bigMdat, 0, 8);
    Bytes overrun = Join({ftyp, Box("moov", Box("trak", Bytes(4, 0)))});
    overrun[ftyp.size() + 8 + 3] = 99;
    const Bytes twoMdat = Join({ftyp, Box("mdat", Bytes(4, 0)), Box("moov", Bytes(0)), Box("mdat", Bytes(4, 0))});
    for (const auto& file : {withCo64, bigMdat, overrun, twoMdat}) {
        WriteAllBytes(dir.file("x.mp4"), file);
        AtomTreeRewriter rewriter;
        EXPECT_EQ(rewriter.load(dir.file("x.mp4").c_str()), RewriteLoad::Unsupported);
    }
}
