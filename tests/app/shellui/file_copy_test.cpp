#include "shellui/FileCopy.h"
#include "shell/DiskMargin.h"
#include "shellui/ImportedWaveFinish.h"

#include "TempDir.h"

#include "winui/Session.h"
#include "winui/afxwin.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr UINT kRunStep = WM_APP + 0x52;

Bytes Pattern(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    return bytes;
}

// Runs its step each time its message comes, inside the copy's message
// pumping; the step says whether to come again.
class StepWindow : public CWnd {
public:
    std::function<bool()> step;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRunStep)
            return CWnd::WindowProc(message, wParam, lParam);
        if (step && step())
            PostMessage(kRunStep);
        return 0;
    }
};

class FileCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& request) {
            messages.push_back(request.text);
            return IDOK;
        });
        ASSERT_TRUE(driver.CreateEx(0, "QAStepWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    }
    void TearDown() override
    {
        driver.DestroyWindow();
        winui::SetMessageBoxResponder({});
    }
    // The step starts with the copy's first pumping of messages.
    void During(std::function<bool()> step)
    {
        driver.step = std::move(step);
        driver.PostMessage(kRunStep);
    }

    TempDir dir;
    StepWindow driver;
    std::vector<std::string> messages;
};

TEST_F(FileCopyTest, CopiesEveryByteWithAndWithoutCancel)
{
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{8000}, std::size_t{20001}})
        for (BOOL cancellable : {FALSE, TRUE}) {
            const Bytes data = Pattern(size);
            WriteAllBytes(dir.file("in"), data);
            std::filesystem::remove(dir.file("out"));
            EXPECT_EQ(CopyFileWithProgress(dir.file("in").c_str(), dir.file("out").c_str(), cancellable), 1)
                << size << " " << cancellable;
            EXPECT_EQ(ReadAllBytes(dir.file("out")), data) << size << " " << cancellable;
        }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(CWnd::GetActiveWindow(), nullptr); // the wait dialog is gone
}

TEST_F(FileCopyTest, FailuresOfEitherSide)
{
    WriteAllBytes(dir.file("in"), Pattern(100));
    // A missing source: no message, no destination.
    EXPECT_EQ(CopyFileWithProgress(dir.file("missing").c_str(), dir.file("out").c_str(), TRUE), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
    // A destination that cannot be created is reported.
    EXPECT_EQ(CopyFileWithProgress(dir.file("in").c_str(), dir.file("no/such/out").c_str(), TRUE), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"Failed to create file."}));
}

TEST_F(FileCopyTest, AFullDiskIsReportedWithTheDriveAndLeavesNoDestination)
{
    // Every write to this device fails as on a full disk.
    const std::string full = dir.file("full");
    ASSERT_EQ(::symlink("/dev/full", full.c_str()), 0);
    WriteAllBytes(dir.file("in"), Pattern(20000));
    EXPECT_EQ(CopyFileWithProgress(dir.file("in").c_str(), full.c_str(), FALSE), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("The drive (" + VolumeRootOf(dir.path()) + " drive) that you specified", 0), 0u)
        << messages[0];
    EXPECT_FALSE(std::filesystem::is_symlink(full));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

TEST_F(FileCopyTest, CancelInTheMiddleLeavesNoDestination)
{
    WriteAllBytes(dir.file("in"), Pattern(80000));
    int blocks = 0;
    std::string caption;
    During([&] {
        if (++blocks < 4)
            return true;
        CWnd* wait = CWnd::GetActiveWindow();
        if (!wait)
            return false;
        wait->GetWindowText(caption);
        wait->GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
        return false;
    });
    EXPECT_EQ(CopyFileWithProgress(dir.file("in").c_str(), dir.file("out").c_str(), TRUE), -1);
    EXPECT_EQ(blocks, 4);
    EXPECT_EQ(caption, "Saving audio file...");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileCopyTest, ASourceThatShrinksWhileCopiedFails)
{
    for (BOOL cancellable : {TRUE, FALSE}) {
        WriteAllBytes(dir.file("in"), Pattern(40000));
        During([&] {
            std::filesystem::resize_file(dir.file("in"), 10000);
            return false;
        });
        EXPECT_EQ(CopyFileWithProgress(dir.file("in").c_str(), dir.file("out").c_str(), cancellable), 0)
            << cancellable;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out"))) << cancellable;
    }
}

// ---- the imported file's trailer ----

void PutLE32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutText(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

// A chunk with its pad byte.
Bytes Chunk(const std::string& id, const Bytes& body)
{
    Bytes out;
    PutText(out, id);
    PutLE32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1)
        out.push_back(0);
    return out;
}

Bytes Text(const std::string& text, bool nul = true)
{
    Bytes out(text.begin(), text.end());
    if (nul)
        out.push_back(0);
    return out;
}

// A 16-bit stereo file of four frames, with whatever follows its samples.
Bytes WaveFile(const Bytes& after)
{
    Bytes fmt;
    for (std::uint32_t v : {0x00020001u, 44100u, 44100u * 4, 0x00100004u})
        PutLE32(fmt, v);
    Bytes body = Text("WAVE", false);
    const Bytes f = Chunk("fmt ", fmt), d = Chunk("data", Pattern(16));
    body.insert(body.end(), f.begin(), f.end());
    body.insert(body.end(), d.begin(), d.end());
    body.insert(body.end(), after.begin(), after.end());
    return Chunk("RIFF", body);
}

// Printable text and hex bytes, so that a mismatch shows where it starts.
std::string Shown(const Bytes& bytes)
{
    std::string out;
    char hex[4];
    for (unsigned char b : bytes) {
        if (b >= 0x20 && b < 0x7f && b != '\\') {
            out += static_cast<char>(b);
        } else {
            std::snprintf(hex, sizeof hex, "%02x", b);
            out += std::string("\\") + hex;
        }
    }
    return out;
}

Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(ImportedWaveFinishTest, TrailerByteForByte)
{
    const Bytes view = Text("Version=1.00"), perDot = Text("SamplePerDot=256"), start = Text("StartSample=0"),
                cursor = Text("CursorSample=0");
    // The marker text ends with an empty item.
    const Bytes privateChunks = Joined({Chunk("qwep", Joined({view, perDot, start, cursor})),
                                        Chunk("qwem", Joined({Text("Version=1.01"), Text("Num=0"), Bytes{0}}))});
    const Bytes software = Chunk("ISFT", Text("Quor len! 8 Ace"));
    const struct {
        const char* title;
        const char* artist;
        Bytes items;
    } cases[] = {
        {"Title", nullptr, Joined({software, Chunk("INAM", Text("Title"))})},
        {nullptr, "Ab", Joined({software, Chunk("IART", Text("Ab"))})}, // odd size: a pad byte
        {"T", "Artist", Joined({software, Chunk("INAM", Text("T")), Chunk("IART", Text("Artist"))})},
        {nullptr, nullptr, software},
    };
    TempDir dir;
    const std::string path = dir.file("track.wav");
    // An old trailer longer than the new one: what it leaves past the end goes.
    const Bytes oldTrailer = Chunk("junk", Bytes(600, 0x55));
    for (const auto& c : cases) {
        WriteAllBytes(path, WaveFile(oldTrailer));
        ASSERT_EQ(FinishImportedWaveFile(path.c_str(), c.title, c.artist), 1);
        const Bytes info = Chunk("LIST", Joined({Text("INFO", false), c.items}));
        EXPECT_EQ(Shown(ReadAllBytes(path)), Shown(WaveFile(Joined({info, privateChunks}))))
            << (c.title ? c.title : "-") << " " << (c.artist ? c.artist : "-");
    }
}

TEST(ImportedWaveFinishTest, FailureToOpenOrToFinishGivesZero)
{
    TempDir dir;
    EXPECT_EQ(FinishImportedWaveFile(dir.file("missing.wav").c_str(), "T", "A"), 0);
    WriteAllBytes(dir.file("text.wav"), Text("not a wave file"));
    EXPECT_EQ(FinishImportedWaveFile(dir.file("text.wav").c_str(), "T", "A"), 0);

    // The file may not grow: writing the trailer fails.
    const std::string path = dir.file("track.wav");
    const Bytes original = WaveFile({});
    WriteAllBytes(path, original);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = original.size();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int result = FinishImportedWaveFile(path.c_str(), "Title", "Artist");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(std::filesystem::exists(path)); // the samples stay
}

} // namespace
