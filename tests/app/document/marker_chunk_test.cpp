#include <gtest/gtest.h>

#include <string>

#include "ChunkFixtures.h"
#include "TempDir.h"
#include "document/MarkerChunk.h"

namespace {

Bytes ImageOf(const CQVTWaveEditorMarker& marker)
{
    return Bytes(marker.GetData(), marker.GetData() + marker.GetSize());
}

void AddMark(MarkInfoAry& markers, std::int64_t position, const std::string& name, std::int32_t type,
             const std::string& first = "", const std::string& second = "", const std::string& picture = "")
{
    CMarkerImageRef image;
    image.SetBytes(picture.data(), picture.size());
    markers.Add(position, name, type, 0, first, second, &image);
}

void Parse(CQVTWaveEditorMarker& marker, const Bytes& data)
{
    marker.SetData(data.data(), static_cast<int>(data.size()));
    marker.Parse();
}

// An entry as older versions wrote it: "MkTag", L, the fields given, NUL.
Bytes Entry(const Bytes& fields)
{
    Bytes entry = BytesOf("MkTag");
    const auto length = static_cast<std::uint32_t>(fields.size() + 1);
    for (int i = 3; i >= 0; --i)
        entry.push_back(static_cast<unsigned char>(length >> (8 * i)));
    entry.insert(entry.end(), fields.begin(), fields.end());
    entry.push_back(0);
    return entry;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(MarkerChunk, Version101WorkedExample)
{
    CQVTWaveEditorMarker marker;
    AddMark(marker.markers, 1000, "A", MARK_DIVISION);
    marker.BuildChunk(false);
    const Bytes expected = Concat({BytesOf(std::string("Version=1.01\0Num=1\0MkTag", 24)),
                                   {0, 0, 0, 0x0B, 0, 0, 0x03, 0xE8, 0, 0, 0, 1, 0x41, 0x01, 0x00, 0x00}});
    EXPECT_EQ(ImageOf(marker), expected);
}

TEST(MarkerChunk, Version101LeavesChaptersOutAndKeepsLow32Bits)
{
    CQVTWaveEditorMarker marker;
    AddMark(marker.markers, 10, "g", MARK_GENERIC);
    AddMark(marker.markers, 20, "chapter", MARK_CHAPTER, "t", "u");
    AddMark(marker.markers, 0x100000005LL, "d", MARK_DIVISION);
    marker.BuildChunk(false);
    EXPECT_EQ(marker.GetValue("Num"), "2");

    CQVTWaveEditorMarker read;
    Parse(read, ImageOf(marker));
    EXPECT_EQ(read.count, 2);
    ASSERT_EQ(read.markers.GetCount(), 2);
    EXPECT_EQ(read.markers.At(0)->position, 5); // 2^32 + 5 keeps its low 32 bits
    EXPECT_EQ(read.markers.At(1)->position, 10);
    EXPECT_EQ(read.markers.At(1)->name, "g");
}

TEST(MarkerChunk, Version202EntryLengthAndFields)
{
    CQVTWaveEditorMarker marker;
    AddMark(marker.markers, 0x123456789LL, "Intro", MARK_REGION_START);
    marker.BuildChunk(true);
    const Bytes image = ImageOf(marker);
    const std::string head("Version=2.02\0Num=1\0MkTag", 24);
    ASSERT_EQ(Bytes(image.begin(), image.begin() + 24), BytesOf(head));
    const Bytes entry(image.begin() + 24, image.end());
    const Bytes expected = {0, 0, 0, 5 + 26,                        // L = n + 26
                            0, 0, 0, 1, 0x23, 0x45, 0x67, 0x89,     // 64-bit position
                            0, 0, 0, 5, 'I', 'n', 't', 'r', 'o', 2, // name, type
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,     // two texts, no picture
                            0, 0};                                  // entry NUL, final NUL
    EXPECT_EQ(entry, expected);
}

TEST(MarkerChunk, Version202RoundTripsTextsPicturesAndChapters)
{
    CQVTWaveEditorMarker marker;
    AddMark(marker.markers, 0, "start", MARK_GENERIC);
    AddMark(marker.markers, 5000000000LL, "Chapter 2", MARK_CHAPTER, "url title", "http://x", std::string("\x89PNG\0z", 6));
    AddMark(marker.markers, 6000000000LL, "", MARK_REGION_END);
    marker.BuildChunk(true);

    CQVTWaveEditorMarker read;
    Parse(read, ImageOf(marker));
    EXPECT_DOUBLE_EQ(read.version, 2.02);
    EXPECT_EQ(read.count, 3);
    ASSERT_EQ(read.markers.GetCount(), 3);
    const MarkInfo* chapter = read.markers.At(1);
    EXPECT_EQ(chapter->position, 5000000000LL);
    EXPECT_EQ(chapter->name, "Chapter 2");
    EXPECT_EQ(chapter->type, MARK_CHAPTER);
    EXPECT_EQ(chapter->firstText, "url title");
    EXPECT_EQ(chapter->secondText, "http://x");
    std::size_t size = 0;
    const unsigned char* picture = chapter->picture.GetData(&size);
    ASSERT_EQ(size, 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture), size), std::string("\x89PNG\0z", 6));
    EXPECT_TRUE(read.markers.At(0)->picture.IsEmpty());
    EXPECT_EQ(read.markers.At(2)->type, MARK_REGION_END);
}

TEST(MarkerChunk, ParsesEveryOlderVersion)
{
    const Bytes name = {0, 0, 0, 1, 'm'};
    const Bytes texts = {0, 0, 0, 1, 'a', 0, 0, 0, 1, 'b', 0, 0, 0, 2, 0xFF, 0xD8};
    const struct {
        const char* version;
        Bytes fields;
        std::int64_t position;
        std::int32_t type;
        const char* first;
        std::size_t pictureSize;
    } cases[] = {
        // 1.00: no type byte
        {"1.00", Concat({{0, 0, 0, 9}, name}), 9, MARK_GENERIC, "", 0},
        // 1.01: type byte, no texts
        {"1.01", Concat({{0, 0, 0, 9}, name, {3}}), 9, MARK_REGION_END, "", 0},
        // 1.02: 32-bit position with texts and picture
        {"1.02", Concat({{0, 0, 0, 9}, name, {4}, texts}), 9, MARK_CHAPTER, "a", 2},
        // 2.00: 64-bit position, type, no texts
        {"2.00", Concat({{0, 0, 0, 1, 0, 0, 0, 9}, name, {1}}), 0x100000009LL, MARK_DIVISION, "", 0},
        // 2.x beyond 2.02: everything
        {"2.10", Concat({{0, 0, 0, 1, 0, 0, 0, 9}, name, {2}, texts}), 0x100000009LL, MARK_REGION_START, "a", 2},
        // an unknown type reads as generic
        {"1.01", Concat({{0, 0, 0, 9}, name, {9}}), 9, MARK_GENERIC, "", 0},
        // a 32-bit position is signed
        {"1.01", Concat({{0xFF, 0xFF, 0xFF, 0xFE}, name, {0}}), -2, MARK_GENERIC, "", 0},
    };
    for (const auto& c : cases) {
        CQVTWaveEditorMarker marker;
        Parse(marker, Concat({BytesOf(std::string("Version=") + c.version), {0}, BytesOf("Num=1"), {0},
                              Entry(c.fields), {0}}));
        SCOPED_TRACE(c.version);
        ASSERT_EQ(marker.markers.GetCount(), 1);
        const MarkInfo* mark = marker.markers.At(0);
        EXPECT_EQ(mark->position, c.position);
        EXPECT_EQ(mark->name, "m");
        EXPECT_EQ(mark->type, c.type);
        EXPECT_EQ(mark->firstText, c.first);
        std::size_t size = 0;
        mark->picture.GetData(&size);
        EXPECT_EQ(size, c.pictureSize);
    }
}

TEST(MarkerChunk, KeepsTheFirstOfTwoMarkersAtOnePosition)
{
    const Bytes name1 = {0, 0, 0, 1, 'x'}, name2 = {0, 0, 0, 1, 'y'};
    CQVTWaveEditorMarker marker;
    Parse(marker, Concat({BytesOf(std::string("Version=1.01\0Num=2\0", 19)), Entry(Concat({{0, 0, 0, 7}, name1, {0}})),
                          Entry(Concat({{0, 0, 0, 7}, name2, {1}})), {0}}));
    ASSERT_EQ(marker.markers.GetCount(), 1);
    EXPECT_EQ(marker.markers.At(0)->name, "x");
}

TEST(MarkerChunk, DamagedEntriesEndTheScanAndKeepWhatWasRead)
{
    CQVTWaveEditorMarker good;
    AddMark(good.markers, 100, "one", MARK_GENERIC, "t1");
    AddMark(good.markers, 200, "two", MARK_GENERIC, "t2");
    good.BuildChunk(true);
    const Bytes image = ImageOf(good);

    // Cut anywhere in the second entry before its last field ends: only the
    // first survives. The two NULs at the end are not needed.
    const std::size_t secondEntry = 19 + 40;
    for (std::size_t cut = secondEntry; cut < image.size(); ++cut) {
        CQVTWaveEditorMarker read;
        Parse(read, Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut)));
        ASSERT_EQ(read.markers.GetCount(), cut >= image.size() - 2 ? 2 : 1) << cut;
        EXPECT_EQ(read.markers.At(0)->name, "one");
    }

    // A name length far past the end.
    Bytes bad = Concat({BytesOf(std::string("Version=1.01\0", 13)), Entry({0, 0, 0, 9, 0x7F, 0xFF, 0xFF, 0xFF, 'n'})});
    CQVTWaveEditorMarker read;
    Parse(read, bad);
    EXPECT_EQ(read.markers.GetCount(), 0);
    EXPECT_DOUBLE_EQ(read.version, 1.01);

    // No data at all leaves the object as constructed.
    CQVTWaveEditorMarker empty;
    empty.Parse();
    EXPECT_EQ(empty.count, 0);
    EXPECT_DOUBLE_EQ(empty.version, 1.01);
}

TEST(MarkerChunk, ReadsTheChunkOfAFileAndRefusesAnOversizedOne)
{
    TempDir dir;
    CQVTWaveEditorMarker written;
    AddMark(written.markers, 1000, "A", MARK_DIVISION);
    written.BuildChunk(false);
    WriteAllBytes(dir.file("marks.wav"), WaveFileWith({{"qwem", ImageOf(written)}}));

    CQVTWaveEditorMarker read;
    ASSERT_TRUE(ReadMarkerChunk(dir.file("marks.wav").c_str(), &read));
    ASSERT_EQ(read.markers.GetCount(), 1);
    EXPECT_EQ(read.markers.At(0)->position, 1000);

    Bytes trailing;
    AppendChunk(trailing, "qwem", BytesOf("Version=1.01"), 0x7FFFFFF0u);
    const Bytes oversized = WaveFileAround(trailing);
    WriteAllBytes(dir.file("oversized.wav"), oversized);
    CQVTWaveEditorMarker none;
    EXPECT_FALSE(ReadMarkerChunk(dir.file("oversized.wav").c_str(), &none));
    EXPECT_EQ(none.markers.GetCount(), 0);
}

} // namespace
