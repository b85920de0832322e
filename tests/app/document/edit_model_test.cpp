// Random sequences of edits against a plain in-memory model of the samples:
// no edit may lose, shift or invent a sample, and undo and redo must walk
// back and forth through exactly the states the model went through.
#include "DocumentFixture.h"
#include "document/EditClipboard.h"
#include "document/WaveUndo.h"
#include "shell/SettingsStore.h"

#include <random>

namespace {

using Samples = std::vector<std::int32_t>;

struct Model {
    Samples ch[2];
    Samples clip[2];
    bool clipHas[2] = {false, false};
    std::int64_t clipLength = 0;

    std::int64_t Length() const { return static_cast<std::int64_t>(ch[0].size()); }
};

Samples Slice(const Samples& s, std::int64_t from, std::int64_t to)
{
    return Samples(s.begin() + from, s.begin() + to);
}

void Erase(Samples& s, std::int64_t from, std::int64_t to)
{
    s.erase(s.begin() + from, s.begin() + to);
}

void Insert(Samples& s, std::int64_t at, const Samples& what)
{
    s.insert(s.begin() + at, what.begin(), what.end());
}

void PadTo(Samples& s, std::size_t length)
{
    if (s.size() < length)
        s.resize(length, 0);
}

void ModelCopy(Model& m, int mode, std::int64_t from, std::int64_t to)
{
    for (int c = 0; c < 2; ++c) {
        m.clipHas[c] = (mode == 2 || mode == c) && to > from;
        m.clip[c] = m.clipHas[c] ? Slice(m.ch[c], from, to) : Samples{};
    }
    m.clipLength = to - from;
}

void ModelDelete(Model& m, int mode, std::int64_t from, std::int64_t to)
{
    if (mode == 2) {
        Erase(m.ch[0], from, to);
        Erase(m.ch[1], from, to);
    } else {
        const std::size_t length = m.ch[mode].size();
        Erase(m.ch[mode], from, to);
        PadTo(m.ch[mode], length);
    }
}

class EditModelTest : public DocumentFixture, public ::testing::WithParamInterface<std::tuple<bool, unsigned>> {
protected:
    void TearDown() override
    {
        WriteStringSetting("Settings", "WaveOnMemory", nullptr, kSettingsFileName, TRUE);
        DocumentFixture::TearDown();
    }

    void ExpectSame(const WaveDocument& doc, const Model& m, const std::string& step)
    {
        ASSERT_EQ(doc.GetLength(), m.Length()) << step;
        for (int c = 0; c < 2; ++c) {
            std::int64_t total = 0;
            doc.GetLastSegment(&total, c);
            ASSERT_EQ(total, doc.GetLength()) << step << ": list " << c << " must cover the document";
        }
        if (m.Length() == 0)
            return;
        const Channels rendered = Render(doc);
        for (int c = 0; c < 2; ++c) {
            const auto& want = m.ch[c];
            const auto& got = rendered[static_cast<std::size_t>(c)];
            ASSERT_EQ(got.size(), want.size()) << step;
            for (std::size_t i = 0; i < want.size(); ++i)
                ASSERT_EQ(got[i], want[i]) << step << ": channel " << c << " frame " << i;
        }
    }
};

TEST_P(EditModelTest, RandomEditsMatchPlainSamplesAndUndoWalksBack)
{
    const bool inMemory = std::get<0>(GetParam());
    WriteIntSetting("Settings", "WaveOnMemory", inMemory ? 1 : 0, kSettingsFileName, TRUE);
    std::mt19937 rng(std::get<1>(GetParam()));
    auto pick = [&](std::int64_t lo, std::int64_t hi) { // inclusive
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    };

    const std::int64_t fileFrames[3] = {1500, 700, 2300};
    std::string paths[3];
    for (int k = 0; k < 3; ++k)
        paths[k] = MakeSource(k, fileFrames[k]);

    WaveDocument doc(paths[0].c_str(), 0, 44100, 16, 2);
    ASSERT_TRUE(doc.AppendFileRange(paths[0].c_str(), fileFrames[0], 44100, 0, fileFrames[0], 16, 2, true, nullptr));
    Model m;
    m.ch[0] = SourceSamples(0, fileFrames[0])[0];
    m.ch[1] = SourceSamples(0, fileFrames[0])[1];
    ExpectSame(doc, m, "initial");

    EditClipboard clip;
    WaveUndoStack undo;
    MarkInfoAry markers;
    std::vector<Model> history;

    for (int step = 0; step < 120; ++step) {
        const std::int64_t length = m.Length();
        const int mode = static_cast<int>(pick(0, 2));
        const std::int64_t from = length > 0 ? pick(0, length - 1) : 0;
        const std::int64_t to = length > 0 ? pick(from, std::min(length, from + 1200)) : 0;
        const std::int64_t at = pick(0, length);
        const int file = static_cast<int>(pick(0, 2));
        int op = static_cast<int>(pick(0, 9));
        if (length == 0)
            op = 8; // only an insert makes sense
        if (length > 12000 && op >= 6)
            op = static_cast<int>(pick(0, 1)); // keep the document small

        PushUndoRecord(&undo, &doc, &markers, from, to, 3, nullptr, 0, nullptr, 0);
        history.push_back(m);
        std::string name;
        switch (op) {
        case 0:
            name = "delete";
            ASSERT_TRUE(DeleteDocumentRange(&doc, from, to, mode));
            ModelDelete(m, mode, from, to);
            break;
        case 1:
            name = "cut";
            ASSERT_TRUE(clip.Cut(doc, nullptr, false, from, to, mode));
            ModelCopy(m, mode, from, to);
            ModelDelete(m, mode, from, to);
            break;
        case 2:
            name = "erase";
            ASSERT_TRUE(EraseDocumentRange(&doc, from, to, mode));
            for (int c = 0; c < 2; ++c)
                if (mode == 2 || mode == c)
                    std::fill(m.ch[c].begin() + from, m.ch[c].begin() + to, 0);
            break;
        case 3:
            name = "copy";
            ASSERT_TRUE(clip.Copy(doc, nullptr, false, from, to, mode));
            ModelCopy(m, mode, from, to);
            break;
        case 4:
            name = "trim";
            ASSERT_TRUE(clip.Trim(doc, nullptr, false, from, to, mode));
            ModelCopy(m, mode, from, to);
            for (int c = 0; c < 2; ++c) {
                if (mode != 2 && mode != c)
                    continue;
                m.ch[c] = Slice(m.ch[c], from, to);
                if (mode != 2)
                    PadTo(m.ch[c], static_cast<std::size_t>(length));
            }
            break;
        case 5:
            name = "exchange";
            {
                EditClipboard local;
                ASSERT_TRUE(local.Cut(doc, nullptr, false, from, to, 2));
                if (local.SwapChannels())
                    ASSERT_TRUE(local.Paste(doc, nullptr, false, from, 2));
                else
                    ASSERT_FALSE(local.Paste(doc, nullptr, false, from, 2));
                for (std::int64_t i = from; i < to; ++i)
                    std::swap(m.ch[0][static_cast<std::size_t>(i)], m.ch[1][static_cast<std::size_t>(i)]);
            }
            break;
        case 6:
        case 7:
            name = "paste";
            {
                const bool has = m.clipHas[0] || m.clipHas[1];
                EXPECT_EQ(clip.Paste(doc, nullptr, false, at, mode), has);
                if (!has)
                    break;
                if (mode == 2) {
                    Insert(m.ch[0], at, m.clipHas[0] ? m.clip[0] : m.clip[1]);
                    Insert(m.ch[1], at, m.clipHas[1] ? m.clip[1] : m.clip[0]);
                } else {
                    Insert(m.ch[mode], at, m.clipHas[mode] ? m.clip[mode] : m.clip[1 - mode]);
                    PadTo(m.ch[1 - mode], m.ch[mode].size());
                }
            }
            break;
        case 8:
            name = "insert file";
            ASSERT_TRUE(doc.InsertFile(at, paths[file].c_str(), 0, true, true));
            ASSERT_TRUE(doc.InsertFile(at, paths[file].c_str(), 1, false, true));
            for (int c = 0; c < 2; ++c)
                Insert(m.ch[c], at, SourceSamples(file, fileFrames[file])[static_cast<std::size_t>(c)]);
            break;
        default:
            name = "insert silence / replace";
            if (mode == 2) {
                const std::int64_t n = pick(1, 500);
                ASSERT_TRUE(doc.InsertSilence(at, n, 0, true));
                ASSERT_TRUE(doc.InsertSilence(at, n, 1, false));
                Insert(m.ch[0], at, Samples(static_cast<std::size_t>(n), 0));
                Insert(m.ch[1], at, Samples(static_cast<std::size_t>(n), 0));
            } else {
                ASSERT_TRUE(doc.ReplaceRange(from, to, paths[file].c_str(), 0, true, true));
                ASSERT_TRUE(doc.ReplaceRange(from, to, paths[file].c_str(), 1, false, true));
                const Channels src = SourceSamples(file, fileFrames[file]);
                for (int c = 0; c < 2; ++c) {
                    Erase(m.ch[c], from, to);
                    Insert(m.ch[c], from, src[static_cast<std::size_t>(c)]);
                }
            }
            break;
        }
        ExpectSame(doc, m, "step " + std::to_string(step) + " " + name + " mode " + std::to_string(mode) + " " +
                               std::to_string(from) + ".." + std::to_string(to) + " at " + std::to_string(at));
        if (HasFatalFailure())
            return;
    }

    // Back through every state, then forward again to the last one.
    const Model last = m;
    std::int64_t s = 0, e = 0;
    DWORD sel = 3;
    for (std::size_t k = history.size(); k-- > 1;) {
        UndoStep(&undo, &doc, &markers, &s, &e, &sel, nullptr, 0, nullptr, nullptr, nullptr, 0);
        ExpectSame(doc, history[k], "undo to " + std::to_string(k));
        if (HasFatalFailure())
            return;
    }
    for (std::size_t k = 2; k < history.size(); ++k) {
        RedoStep(&undo, &doc, &markers, &s, &e, &sel, nullptr, 0, nullptr, nullptr, nullptr, 0);
        ExpectSame(doc, history[k], "redo to " + std::to_string(k));
        if (HasFatalFailure())
            return;
    }
    RedoStep(&undo, &doc, &markers, &s, &e, &sel, nullptr, 0, nullptr, nullptr, nullptr, 0);
    ExpectSame(doc, last, "redo to the end");
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditModelTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(1u, 2u, 3u)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Memory" : "Files") + "Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
