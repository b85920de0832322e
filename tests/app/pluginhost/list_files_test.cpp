// The two list caches byte for byte, what their readers keep, and damaged
// files that end the read cleanly.
#include "HostFixture.h"

#include "pluginhost/PluginListFiles.h"

#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Bytes {
    std::vector<uint8_t> b;
    Bytes& Int(int32_t v)
    {
        for (int i = 3; i >= 0; --i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Str(const std::string& s)
    {
        Int(static_cast<int32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

PluginListEntry Entry(const std::string& name, const std::string& path)
{
    PluginListEntry e;
    e.name = name;
    e.path = path;
    e.shellName = "sub";
    e.kind = 0;
    e.shellId = -1;
    e.uniqueId = 0x41424344;
    e.group = "Dynamics";
    e.otherGroup = "Vendor";
    e.vstCategory = 1;
    e.seen = 1;
    e.active = 0;
    e.latency = 64;
    e.loadFailed = 1;
    e.bridged32 = 1;
    e.isVst3 = 0;
    e.subCategories = "Fx";
    e.vendor = "Maker";
    e.vstVersion = "2400";
    e.hidden = 1;
    e.tailSamples = 300;
    return e;
}

Bytes Record(const PluginListEntry& e)
{
    Bytes r;
    r.Str(e.name).Str(e.path).Str(e.shellName).Int(e.kind).Int(e.shellId).Int(e.uniqueId).Str(e.group);
    r.Int(e.vstCategory).Int(e.active).Int(e.latency).Int(e.loadFailed).Int(e.bridged32).Int(e.isVst3);
    r.Str(e.subCategories).Str(e.vendor).Str(e.vstVersion).Int(e.hidden).Int(e.tailSamples);
    return r;
}

} // namespace

TEST_F(HostTest, TheListFileHoldsSeenEntriesAndShellMembersInTheirStoredOrder)
{
    PluginListEntry seen = Entry("Seen", kGainModule);
    PluginListEntry unseen = Entry("Unseen", kGainModule);
    unseen.seen = 0;
    PluginListEntry member = Entry("Maker Member", kLatencyModule);
    member.seen = 0;
    member.shellId = 7;
    host->PluginList() = {seen, unseen, member};
    const std::string path = dir.path() + "/VSTList.dat";
    host->SavePluginList(path);

    Bytes expected;
    expected.Int(18);
    expected.b.insert(expected.b.end(), {'[', 'V', 'S', 'T', ' ', 'L', 'i', 's', 't', ' ', 'V', 'e', 'r', '2', '.', '0',
                                         '3', ']'});
    expected.Int(212).Int(2);
    const Bytes first = Record(seen), second = Record(member);
    expected.b.insert(expected.b.end(), first.b.begin(), first.b.end());
    expected.b.insert(expected.b.end(), second.b.begin(), second.b.end());
    EXPECT_EQ(ReadBytes(path), expected.b);

    // Read back: every stored field, none of the two that are not.
    PluginHost other;
    other.LoadPluginList(path);
    ASSERT_EQ(other.PluginList().size(), 2u);
    const PluginListEntry& back = other.PluginList()[0];
    EXPECT_EQ(Record(back).b, Record(seen).b);
    EXPECT_EQ(back.seen, 0);
    EXPECT_EQ(back.otherGroup, "");
    EXPECT_EQ(other.PluginList()[1].shellId, 7);
    EXPECT_EQ(other.staleListLayout, 0);

    // The settings dialog's writer gives the same bytes from the entries by index.
    const std::string edited = dir.path() + "/Edited.dat";
    SaveEditedPluginList(edited);
    EXPECT_EQ(ReadBytes(edited), expected.b);

    // An empty list leaves the file alone.
    host->PluginList().clear();
    host->SavePluginList(path);
    EXPECT_EQ(ReadBytes(path), expected.b);
    SaveEditedPluginList(edited);
    EXPECT_EQ(ReadBytes(edited), expected.b);
}

TEST_F(HostTest, TheListReaderKeepsWhatItCanAndStopsAtTheFirstDamage)
{
    const auto file = [](int32_t layout, const std::vector<Bytes>& records, int32_t count) {
        Bytes f;
        f.Str("[VST List Ver2.03]").Int(layout).Int(count);
        for (const Bytes& r : records)
            f.b.insert(f.b.end(), r.b.begin(), r.b.end());
        return f.b;
    };
    PluginListEntry builtin = Entry("KavlenEQ", dir.path());
    builtin.vendor = "kavlen";
    const Bytes good = Record(Entry("A", kGainModule));
    const Bytes gone = Record(Entry("Gone", dir.path() + "/gone.so"));
    Bytes tooLong = Record(Entry(std::string(272, 'x'), kGainModule));
    Bytes negative;
    negative.Int(-5);
    std::vector<uint8_t> cut = file(212, {good, good}, 2);
    cut.resize(cut.size() - 3);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::size_t kept;
        int32_t stale;
    } cases[] = {
        {"layout 211", file(211, {good}, 1), 1, 1},
        {"layout 300", file(300, {good}, 1), 0, 0},
        {"a vanished file is dropped", file(212, {gone, good}, 2), 1, 0},
        {"a built-in is seen", file(212, {Record(builtin)}, 1), 1, 0},
        {"a string past the limit ends the read", file(212, {good, tooLong, good}, 3), 1, 0},
        {"a negative length ends the read", file(212, {good, negative}, 2), 1, 0},
        {"a count past the records", file(212, {good}, 1000000), 1, 0},
        {"cut in the last record", cut, 1, 0},
        {"another signature", Bytes().Str("[VST List Ver2.02]").Int(212).Int(0).b, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.path() + "/case.dat";
        WriteBytes(path, c.bytes);
        PluginHost other;
        other.LoadPluginList(path);
        EXPECT_EQ(other.PluginList().size(), c.kept);
        EXPECT_EQ(other.staleListLayout, c.stale);
        if (std::string(c.what) == "a built-in is seen")
            EXPECT_EQ(other.PluginList()[0].seen, 1);
    }
}

TEST_F(HostTest, TheExcludedListIsItsSignatureLayoutAndPaths)
{
    host->ExcludedList() = {"/a/b.so", std::string(300, 'p')};
    const std::string path = dir.path() + "/NoVSTList.dat";
    host->SaveExcludedList(path);
    Bytes expected;
    expected.Str("[NOVST List Ver1.00]").Int(100).Int(2).Str("/a/b.so").Str(std::string(271, 'p'));
    EXPECT_EQ(ReadBytes(path), expected.b) << "a path is cut to the limit the reader holds";
    PluginHost other;
    other.LoadExcludedList(path);
    EXPECT_EQ(other.ExcludedList(), (std::deque<std::string>{"/a/b.so", std::string(271, 'p')}));
    // Damage keeps the paths before it.
    Bytes damaged;
    damaged.Str("[NOVST List Ver1.00]").Int(7).Int(3).Str("/one").Int(99999);
    WriteBytes(path, damaged.b);
    other.LoadExcludedList(path);
    EXPECT_EQ(other.ExcludedList(), std::deque<std::string>{"/one"});
}

TEST_F(HostTest, AListEntryIsCopiedByIndexKeepingTheCallersOtherGroup)
{
    host->PluginList() = {Entry("A", "/a"), Entry("B", "/b")};
    PluginListEntry out;
    out.otherGroup = "mine";
    EXPECT_EQ(GetPluginListEntry(1, &out), 1);
    EXPECT_EQ(out.name, "B");
    EXPECT_EQ(out.otherGroup, "mine");
    EXPECT_EQ(GetPluginListEntry(2, &out), 0);
    EXPECT_EQ(out.name, "B");
}
