// The media browser's file list without its window: names, listing, order,
// cell texts, the description texts of the formats, and the attribute
// worker's reading order and handshake.
#include "OddFiles.h"
#include "TempDir.h"

#include "shellui/CapacityText.h"
#include "shellui/FileInfoTexts.h"
#include "shellui/FileListModel.h"
#include "shellui/FileListWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace {

void Touch(const std::string& path, std::size_t bytes = 0)
{
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

std::vector<std::string> Names(const std::vector<FileListItem>& items)
{
    std::vector<std::string> names;
    for (const FileListItem& item : items)
        names.push_back(item.name);
    return names;
}

TEST(FileListNames, ShortNamesAreLowerCasedAfterTheirFirstLetter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ABC.WAV", "Abc.wav"},           {"MUSIC", "Music"},
        {"MyFolder", "Myfolder"},         {"A", "A"},
        {"ABCDEFGHIJKLM", "Abcdefghijklm"}, // 13 characters
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"}, // 14 stay
        {"\xE9\x9F\xB3.WAV", "\xE9\x9F\xB3.WAV"}, // not plain ASCII
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(PrettifyShortName(name), shown) << name;
}

TEST(FileListListing, FoldersAndAudioFilesWithoutHiddenEntries)
{
    TempDir dir;
    ::mkdir((dir.path() + "/SUB").c_str(), 0755);
    ::mkdir((dir.path() + "/.hidden").c_str(), 0755);
    Touch(dir.path() + "/.secret.wav");
    Touch(dir.path() + "/take.wav", 1500000);
    Touch(dir.path() + "/notes.txt");
    Touch(dir.path() + "/song.WMA");
    Touch(dir.path() + "/loop.raw");

    FileListing listing = ListFolder(dir.path(), false, false);
    EXPECT_EQ(listing.entryCount, 5); // SUB, take.wav, notes.txt, song.WMA, loop.raw
    EXPECT_TRUE(listing.filesSeen);
    SortFileListItems(listing.items, 1);
    EXPECT_EQ(Names(listing.items), (std::vector<std::string>{"Sub", "loop.raw", "take.wav"}));
    const FileListItem& folder = listing.items[0];
    EXPECT_TRUE(folder.isContainer);
    EXPECT_EQ(folder.format, "Folder");
    EXPECT_EQ(FileListCellText(folder, 3), " ");
    EXPECT_EQ(folder.fullPath, dir.path() + "/SUB");
    const FileListItem& raw = listing.items[1];
    EXPECT_EQ(raw.format, "RAW");
    EXPECT_TRUE(raw.pending);
    EXPECT_FALSE(listing.items[2].typeName.empty());

    listing = ListFolder(dir.path(), true, false);
    EXPECT_EQ(listing.items.size(), 4u) << "the .wma file counts while the runtime is there";

    EXPECT_TRUE(ListFolder(dir.path() + "/take.wav", false, false).items.empty()) << "a file is no folder";
    const FileListing onlyFolders = ListFolder(dir.path() + "/SUB", false, false);
    EXPECT_FALSE(onlyFolders.filesSeen);
}

TEST(FileListListing, NamedPipesSocketsAndDevicesAreNeitherListedNorRead)
{
    TempDir dir;
    Touch(dir.path() + "/take.wav", 100);
    const OddFiles odd(dir.path(), "x.wav");
    ASSERT_TRUE(odd.Made());
    const FileListing listing = ListFolder(dir.path(), false, false);
    EXPECT_EQ(Names(listing.items), std::vector<std::string>{"take.wav"});
    for (const std::string& path : odd.All()) {
        auto read = std::async(std::launch::async, [&] {
            std::string format = "kept", info;
            return ReadFileInfoTexts(path, false, &format, &info) || !format.empty();
        });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << path << " held the reader";
            odd.ReleasePipeReaders();
            continue;
        }
        EXPECT_FALSE(read.get()) << path;
    }
}

TEST(FileListOrder, ContainersStayOnTopAndASecondClickReverses)
{
    EXPECT_EQ(NextFileListSortKey(1, 0), -1);
    EXPECT_EQ(NextFileListSortKey(-1, 0), 1);
    EXPECT_EQ(NextFileListSortKey(-1, 3), 4);

    std::vector<FileListItem> items(4);
    items[0].name = "b.wav", items[0].size = 10, items[0].hasSize = true;
    items[1].name = "Zfolder", items[1].isContainer = true;
    items[2].name = "A.wav", items[2].size = 5'000'000'000ull, items[2].hasSize = true;
    items[3].name = "afolder", items[3].isContainer = true;
    SortFileListItems(items, 1);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"afolder", "Zfolder", "A.wav", "b.wav"}));
    SortFileListItems(items, -1);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Zfolder", "afolder", "b.wav", "A.wav"}));
    SortFileListItems(items, -4); // sizes as unsigned 64-bit values, largest first
    EXPECT_EQ(items[2].name, "A.wav");
}

TEST(FileListCells, SizesInKilobytesRoundedUpAndGrouped)
{
    const std::pair<std::uint64_t, const char*> cases[] = {
        {1, "1 KB"}, {1'500'000, "1,465 KB"}, {4'294'967'000ull, "4,194,304 KB"}, {0, "0 KB"}};
    for (const auto& [bytes, text] : cases) {
        FileListItem item;
        item.hasSize = true;
        item.size = bytes;
        EXPECT_EQ(FileListCellText(item, 3), text) << bytes;
    }
    FileListItem big;
    big.hasSize = true;
    big.size = 5ull << 30;
    EXPECT_EQ(FileListCellText(big, 3), FormatCapacityText(static_cast<LONGLONG>(big.size), TRUE));
    EXPECT_EQ(GroupThousands("1234567"), "1,234,567");
    EXPECT_EQ(GroupThousands("999"), "999");
    EXPECT_EQ(GroupThousands("1000"), "1,000");

    FileListItem dated;
    EXPECT_EQ(FileListCellText(dated, 4), " ");
    dated.hasTime = true;
    std::tm local{};
    local.tm_year = 2019 - 1900, local.tm_mon = 6, local.tm_mday = 4, local.tm_hour = 9, local.tm_min = 5;
    local.tm_isdst = -1;
    dated.lastWrite = std::mktime(&local);
    EXPECT_EQ(FileListCellText(dated, 4), "19/07/04 09:05");
}

TEST(FileInfoTexts, OneLinePerFormatWithItsDuration)
{
    EXPECT_EQ(FormatPcmInfoText(2, 44100, 16, 44100LL * 205), "16bit 44100Hz STEREO about3min25sec");
    EXPECT_EQ(FormatPcmInfoText(1, 48000, 24, 48000LL * 19 / 2), "24bit 48000Hz MONO about9.50sec");
    EXPECT_EQ(FormatPcmInfoText(2, 44100, 16, 44100LL * 3661), "16bit 44100Hz STEREO about1hr1min1sec");
    EXPECT_EQ(FormatPcmInfoText(2, 0, 16, 100), "");

    const MP3FileInfo mp3{1, 2, 44100, 128, 205.4};
    EXPECT_EQ(FormatMp3InfoText(mp3), "MPEG-1 128Kbps 44100Hz STEREO about3min25sec");
    const MP3FileInfo vbr{2, 1, 22050, 0, 9.5};
    EXPECT_EQ(FormatMp3InfoText(vbr), "MPEG-2 VBR 22050Hz MONO about9.50sec");

    OggVorbisInfo ogg{};
    ogg.channels = 2, ogg.samplingRate = 44100, ogg.fileSize = 240000, ogg.totalSamples = 441000;
    EXPECT_EQ(FormatOggInfoText(ogg), "Ave.192kbps 44100Hz STEREO about10sec");

    EXPECT_EQ(FormatAacInfoText("/m/a.3G2", 2, 48000, 2.0), "3GP2 48000Hz STEREO about2sec");
    EXPECT_EQ(FormatAacInfoText("/m/a.m4a", 1, 44100, 2.0), "AAC 44100Hz MONO about2sec");

    const FLACStreamInfo flac{96000, 2, 24, 96000ull * 60};
    EXPECT_EQ(FormatFlacInfoText(flac), "24bit 96000Hz STEREO about1min0sec");

    DSD_INFO dsd{};
    dsd.channels = 2, dsd.bitsPerSample = 1, dsd.sampleRate = 11289600, dsd.sampleCount = 11289600LL * 3;
    EXPECT_EQ(FormatDsdInfoText(dsd), " 1bit 11.2MHz STEREO about3sec");
    dsd.sampleRate = 2822400, dsd.sampleCount = 2822400LL * 3;
    EXPECT_EQ(FormatDsdInfoText(dsd), " 1bit 2.8MHz STEREO about3sec");
}

// A WAVE file that sox writes, with an "acid" chunk appended.
void AppendAcidChunk(const std::string& path, std::uint32_t flags, std::uint16_t root, float tempo)
{
    unsigned char body[24] = {};
    std::memcpy(body, &flags, 4);
    std::memcpy(body + 4, &root, 2);
    const std::uint16_t four = 4;
    std::memcpy(body + 16, &four, 2);
    std::memcpy(body + 18, &four, 2);
    std::memcpy(body + 20, &tempo, 4);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0, std::ios::end);
    const std::uint32_t size = 24;
    file.write("acid", 4).write(reinterpret_cast<const char*>(&size), 4).write(reinterpret_cast<const char*>(body), 24);
    const auto total = static_cast<std::uint32_t>(file.tellp());
    const std::uint32_t riff = total - 8;
    file.seekp(4).write(reinterpret_cast<const char*>(&riff), 4);
}

TEST(FileInfoReader, AWaveFileShowsItsFormatAndItsLoopTempoAndKey)
{
    TempDir dir;
    const std::string path = dir.path() + "/loop.wav";
    ASSERT_EQ(std::system(("sox -n -r 48000 -b 24 -c 1 " + path + " synth 1 sine 440 2>/dev/null").c_str()), 0);
    std::string format, info;
    ASSERT_TRUE(ReadFileInfoTexts(path, false, &format, &info));
    EXPECT_EQ(format, "24bit 48000Hz MONO about1sec");
    EXPECT_EQ(info, "");

    AppendAcidChunk(path, 0x02, 60, 120.0f); // a loop with its root note
    ASSERT_TRUE(ReadFileInfoTexts(path, false, &format, &info));
    EXPECT_EQ(info, " BPM 120.0 RootC 4");
    AppendAcidChunk(path, 0x01, 60, 120.0f); // a second chunk is not read: the first counts
    ASSERT_TRUE(ReadFileInfoTexts(path, false, &format, &info));
    EXPECT_EQ(info, " BPM 120.0 RootC 4");

    Touch(dir.path() + "/broken.wav", 10);
    ASSERT_TRUE(ReadFileInfoTexts(dir.path() + "/broken.wav", false, &format, &info));
    EXPECT_EQ(format, "Not Support Wave");
    EXPECT_FALSE(ReadFileInfoTexts(dir.path() + "/notes.txt", false, &format, &info));
}

// Five pending files; the reader notes the order and can be held.
class FileListWorkerTest : public ::testing::Test {
protected:
    FileListWorkerTest()
        : worker([this](const std::string& path, std::string* format, std::string* info) {
              std::unique_lock<std::mutex> hold(lock);
              order.push_back(path);
              entered.notify_all();
              released.wait(hold, [this] { return !holding; });
              *format = "read " + path;
              info->clear();
              return true;
          })
    {
        for (int i = 0; i < 5; ++i) {
            FileListItem item;
            item.fullPath = std::to_string(i);
            item.pending = true;
            item.sequence = i;
            worker.Records().push_back(item);
        }
        worker.SetEntryCount(5);
    }
    void Release()
    {
        std::lock_guard<std::mutex> hold(lock);
        holding = false;
        released.notify_all();
    }
    void WaitForReads(std::size_t n)
    {
        std::unique_lock<std::mutex> hold(lock);
        entered.wait(hold, [&] { return order.size() >= n; });
    }
    void WaitUntilParked()
    {
        for (int i = 0; i < 500 && worker.IsBusy(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::mutex lock;
    std::condition_variable entered, released;
    bool holding = false;
    std::vector<std::string> order;
    FileListWorker worker;
};

TEST_F(FileListWorkerTest, TheSelectedFileIsReadFirstThenTheRestInListingOrder)
{
    ASSERT_TRUE(worker.Start());
    worker.SetSelectedSequence(3);
    worker.BeginReading();
    WaitForReads(5);
    WaitUntilParked();
    EXPECT_FALSE(worker.IsBusy());
    EXPECT_EQ(order, (std::vector<std::string>{"3", "0", "1", "2", "4"}));
    const std::vector<FileListWorker::Update> updates = worker.TakeUpdates();
    EXPECT_EQ(updates.size(), 5u);
    EXPECT_EQ(updates[0].format, "read 0");
    EXPECT_TRUE(worker.TakeUpdates().empty()) << "each change is handed over once";
}

TEST_F(FileListWorkerTest, ASelectionWhileReadingIsReadNext)
{
    holding = true;
    ASSERT_TRUE(worker.Start());
    worker.BeginReading(); // nothing selected: straight through the list
    WaitForReads(1);       // held inside the read of 0
    auto releaser = std::async(std::launch::async, [this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Release();
    });
    worker.ReadSelectionFirst(4); // waits for the read of 0 to end
    WaitForReads(5);
    releaser.get();
    WaitUntilParked();
    EXPECT_EQ(order, (std::vector<std::string>{"0", "4", "1", "2", "3"}));
}

TEST_F(FileListWorkerTest, StoppingWaitsForTheReadInProgress)
{
    holding = true;
    ASSERT_TRUE(worker.Start());
    worker.BeginReading();
    WaitForReads(1);
    auto releaser = std::async(std::launch::async, [this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Release();
    });
    const auto before = std::chrono::steady_clock::now();
    worker.Stop();
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(40));
    releaser.get();
    EXPECT_EQ(order.size(), 1u);
    EXPECT_TRUE(worker.TakeUpdates().empty()) << "a read ended by the stop is dropped";
}

// The folder changes again and again while its files are read: each pause
// that follows a start at once must still wait for the reader, so the
// records are never replaced under a read.
TEST(FileListWorkerPauses, APauseRightAfterAStartWaitsForTheReaderEveryTime)
{
    std::atomic<bool> reading{false};
    std::atomic<int> overlaps{0};
    std::atomic<int> reads{0};
    FileListWorker worker([&](const std::string&, std::string* format, std::string*) {
        reading = true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ++reads;
        *format = "read";
        reading = false;
        return true;
    });
    const auto fill = [&worker] {
        std::vector<FileListItem> records(8);
        for (int i = 0; i < 8; ++i) {
            records[static_cast<size_t>(i)].fullPath = std::to_string(i);
            records[static_cast<size_t>(i)].pending = true;
            records[static_cast<size_t>(i)].sequence = i;
        }
        worker.Records() = std::move(records);
        worker.SetEntryCount(8);
    };
    fill();
    ASSERT_TRUE(worker.Start());
    for (int round = 0; round < 300; ++round) {
        worker.BeginReading();
        if (round % 3 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        worker.Pause();
        if (reading)
            ++overlaps;
        fill();
    }
    EXPECT_EQ(overlaps, 0);
    // Left to run, the last listing is read through and the worker parks.
    worker.BeginReading();
    for (int i = 0; i < 500 && worker.IsBusy(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(worker.IsBusy());
    EXPECT_EQ(worker.TakeUpdates().size(), 8u);
    EXPECT_GT(reads, 0);
    worker.Stop();
}

// A read that never ends (a file that blocks its reader) holds neither a
// pause nor a stop beyond the bound; the list goes on without that file, and
// the read, when it ends at last, changes nothing of the list.
TEST(FileListWorkerBound, AReadThatDoesNotEndIsLeftBehind)
{
    std::mutex lock;
    std::condition_variable changed;
    bool stuckReleased = false;
    bool stuckReturned = false;
    std::vector<std::string> order;
    FileListWorker worker([&](const std::string& path, std::string* format, std::string*) {
        std::unique_lock<std::mutex> hold(lock);
        order.push_back(path);
        if (path == "stuck") {
            changed.wait(hold, [&] { return stuckReleased; });
            stuckReturned = true;
            changed.notify_all();
        }
        *format = "read " + path;
        return true;
    });
    std::vector<FileListItem> records(4);
    for (int i = 0; i < 4; ++i) {
        records[static_cast<size_t>(i)].fullPath = i == 1 ? "stuck" : std::to_string(i);
        records[static_cast<size_t>(i)].pending = true;
        records[static_cast<size_t>(i)].sequence = i;
    }
    worker.Records() = records;
    worker.SetEntryCount(4);
    ASSERT_TRUE(worker.Start());
    worker.BeginReading();
    {
        std::unique_lock<std::mutex> hold(lock);
        ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(5), [&] { return order.size() == 2; }));
    }
    const auto releaseStuck = [&] {
        std::unique_lock<std::mutex> hold(lock);
        stuckReleased = true;
        changed.notify_all();
        return changed.wait_for(hold, std::chrono::seconds(5), [&] { return stuckReturned; });
    };
    auto paused = std::async(std::launch::async, [&] { worker.Pause(); });
    if (paused.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        releaseStuck();
        FAIL() << "the pause waited on";
    }
    ASSERT_EQ(worker.Records().size(), 4u);
    EXPECT_FALSE(worker.Records()[1].pending) << "the file in reading is not read again";
    EXPECT_TRUE(worker.Records()[2].pending);

    worker.Resume();
    for (int i = 0; i < 500 && worker.IsBusy(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(worker.IsBusy());
    std::vector<int> updated;
    for (const FileListWorker::Update& update : worker.TakeUpdates())
        updated.push_back(update.sequence);
    EXPECT_EQ(updated, (std::vector<int>{0, 2, 3}));

    // A new listing, then the old read ends: nothing of it reaches the list.
    worker.Pause();
    worker.Records() = std::vector<FileListItem>(1);
    worker.SetEntryCount(1);
    ASSERT_TRUE(releaseStuck());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(worker.TakeUpdates().empty());
    EXPECT_EQ(order, (std::vector<std::string>{"0", "stuck", "2", "3"}));
    worker.Stop();
}

TEST(FileListWorkerBound, AStopIsNotHeldByAReadThatDoesNotEnd)
{
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    auto entered = std::make_shared<std::promise<void>>();
    FileListWorker worker([opened, entered](const std::string&, std::string*, std::string*) {
        entered->set_value();
        opened.wait();
        return false;
    });
    worker.Records() = std::vector<FileListItem>(1);
    worker.Records()[0].pending = true;
    worker.SetEntryCount(1);
    ASSERT_TRUE(worker.Start());
    worker.BeginReading();
    entered->get_future().wait();
    auto stopped = std::async(std::launch::async, [&] { worker.Stop(); });
    const bool bounded = stopped.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    gate->set_value(); // the read ends after all; its thread goes
    stopped.wait();
    EXPECT_TRUE(bounded) << "the stop waited on";
}

} // namespace
