// Random sequences of editing and processing commands, with undo and redo,
// on a document of several sources, checked after every step against plain
// arrays of samples and marker positions.
#include "EditorModelFixture.h"
#include "editor/ProcessCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace {

struct ArrayState {
    Channels samples{2};
    std::vector<std::int64_t> markers;
    std::int64_t Length() const { return static_cast<std::int64_t>(samples[0].size()); }
};

struct ArrayClip {
    Channels samples{2};
    std::vector<std::int64_t> markers; // relative
    bool full = false;
};

std::vector<unsigned char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void ShiftFrom(std::vector<std::int64_t>& markers, std::int64_t at, std::int64_t by)
{
    for (auto& m : markers)
        if (m >= at)
            m += by;
}

void DeleteRange(std::vector<std::int64_t>& markers, std::int64_t first, std::int64_t last)
{
    std::vector<std::int64_t> kept;
    for (auto m : markers) {
        if (m < first)
            kept.push_back(m);
        else if (m > last)
            kept.push_back(m - (last - first + 1));
    }
    markers = kept;
}

void InsertCopied(std::vector<std::int64_t>& markers, std::int64_t at, std::int64_t length,
                  const std::vector<std::int64_t>& relative)
{
    ShiftFrom(markers, at, length);
    for (auto r : relative)
        if (std::find(markers.begin(), markers.end(), at + r) == markers.end())
            markers.push_back(at + r);
    std::sort(markers.begin(), markers.end());
}

class EditPropertyTest : public EditorModelFixture {
protected:
    void Build()
    {
        const std::int64_t lengths[] = {300, 170, 420};
        for (int f = 0; f < 3; ++f) {
            sources.push_back(MakeSource(20 + f, lengths[f]));
            ASSERT_TRUE(model.Document().AppendFileRange(sources.back().c_str(), lengths[f], 44100, 0, lengths[f],
                                                         16, 2, true, nullptr));
            const Channels plain = SourceSamples(20 + f, lengths[f]);
            for (int c = 0; c < 2; ++c)
                state.samples[c].insert(state.samples[c].end(), plain[c].begin(), plain[c].end());
        }
        for (const auto& s : sources)
            sourceBytes.push_back(FileBytes(s));
        model.PushUndo(IDS_UNDO_OPEN);
    }

    void Check(const std::string& step)
    {
        ASSERT_EQ(model.GetLength(), state.Length()) << step;
        if (state.Length() > 0) {
            const Channels got = Render(model.Document());
            for (int c = 0; c < 2; ++c) {
                const auto diff = std::mismatch(got[c].begin(), got[c].end(), state.samples[c].begin());
                ASSERT_TRUE(diff.first == got[c].end())
                    << step << ": channel " << c << " differs first at frame " << (diff.first - got[c].begin())
                    << " of " << got[c].size() << ": " << *diff.first << " for " << *diff.second;
            }
        }
        ASSERT_EQ(MarkerPositions(model), state.markers) << step;
    }

    // A range of at least one frame inside the document.
    std::pair<std::int64_t, std::int64_t> Range()
    {
        const std::int64_t length = state.Length();
        std::uniform_int_distribution<std::int64_t> pick(0, length - 1);
        std::int64_t a = pick(random), b = pick(random);
        if (a > b)
            std::swap(a, b);
        return {a, std::min(b + 1, length)};
    }

    void Apply(int op, std::string* name)
    {
        auto [s, e] = Range();
        const int channel = std::uniform_int_distribution<int>(1, 3)(random);
        switch (op) {
        case 0: { // cut, both channels
            *name = "cut " + std::to_string(s) + ".." + std::to_string(e);
            model.SetSelection(s, e, SELECT_BOTH);
            ASSERT_TRUE(CutSelection(model));
            clip = ArrayClip{};
            clip.full = true;
            for (int c = 0; c < 2; ++c) {
                clip.samples[c].assign(state.samples[c].begin() + s, state.samples[c].begin() + e);
                state.samples[c].erase(state.samples[c].begin() + s, state.samples[c].begin() + e);
            }
            for (auto m : state.markers)
                if (m >= s && m <= e - 1)
                    clip.markers.push_back(m - s);
            DeleteRange(state.markers, s, e - 1);
            Record();
            break;
        }
        case 1: { // paste at the cursor or over a selection
            if (!clip.full)
                return;
            const bool over = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            const std::int64_t len = static_cast<std::int64_t>(clip.samples[0].size());
            if (over) {
                *name = "paste over " + std::to_string(s) + ".." + std::to_string(e);
                model.SetSelection(s, e, SELECT_BOTH);
                ASSERT_TRUE(PasteClipboard(model, false));
                DeleteRange(state.markers, s, e - 1);
                for (int c = 0; c < 2; ++c) {
                    state.samples[c].erase(state.samples[c].begin() + s, state.samples[c].begin() + e);
                    state.samples[c].insert(state.samples[c].begin() + s, clip.samples[c].begin(),
                                            clip.samples[c].end());
                }
                InsertCopied(state.markers, s, len, clip.markers);
            } else {
                *name = "paste at " + std::to_string(s);
                // No selection, both channels: the mode stays from the last selection.
                model.SetSelection(-1, -1, SELECT_BOTH);
                model.SetCursorFrame(s);
                ASSERT_TRUE(PasteClipboard(model, false));
                for (int c = 0; c < 2; ++c)
                    state.samples[c].insert(state.samples[c].begin() + s, clip.samples[c].begin(),
                                            clip.samples[c].end());
                InsertCopied(state.markers, s, len, clip.markers);
            }
            model.ClearSelection();
            Record();
            break;
        }
        case 2: { // erase one or both channels
            *name = "erase " + std::to_string(channel);
            model.SetSelection(s, e, channel);
            ASSERT_TRUE(EraseSelection(model));
            for (int c = 0; c < 2; ++c)
                if (channel == SELECT_BOTH || channel == c + 1)
                    std::fill(state.samples[c].begin() + s, state.samples[c].begin() + e, 0);
            Record();
            break;
        }
        case 3: { // reverse or phase inversion
            const bool reverse = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            *name = std::string(reverse ? "reverse " : "invert ") + std::to_string(channel);
            model.SetSelection(s, e, channel);
            ASSERT_EQ(reverse ? ReverseSelection(model) : InvertSelectionPhase(model), 1);
            for (int c = 0; c < 2; ++c) {
                if (channel != SELECT_BOTH && channel != c + 1)
                    continue;
                auto first = state.samples[c].begin() + s, last = state.samples[c].begin() + e;
                if (reverse)
                    std::reverse(first, last);
                else
                    std::transform(first, last, first, [](std::int32_t v) { return v == -32768 ? 32767 : -v; });
            }
            model.ClearSelection();
            Record();
            break;
        }
        case 4: { // a doubling gain
            *name = "gain " + std::to_string(channel);
            model.SetSelection(s, e, channel);
            ASSERT_EQ(ApplyGainToSelection(model, 200.0, IDS_UNDO_CHANGE_GAIN, 0, 0, -1, -1), 1);
            for (int c = 0; c < 2; ++c)
                if (channel == SELECT_BOTH || channel == c + 1)
                    std::transform(state.samples[c].begin() + s, state.samples[c].begin() + e,
                                   state.samples[c].begin() + s,
                                   [](std::int32_t v) { return std::clamp(v * 2, -32768, 32767); });
            model.ClearSelection();
            Record();
            break;
        }
        case 5: { // exchange channels
            *name = "exchange";
            model.SetSelection(s, e, SELECT_BOTH);
            ASSERT_EQ(ExchangeChannels(model), 1);
            for (std::int64_t i = s; i < e; ++i)
                std::swap(state.samples[0][i], state.samples[1][i]);
            model.ClearSelection();
            Record();
            break;
        }
        case 6: { // silence at the cursor
            const std::int64_t len = e - s;
            *name = "silence " + std::to_string(len) + " at " + std::to_string(s);
            model.ClearSelection();
            model.SetCursorFrame(s);
            ASSERT_EQ(InsertSilence(model, len, SILENCE_AT_CURSOR, DOC_CHANNEL_BOTH), 1);
            for (int c = 0; c < 2; ++c)
                state.samples[c].insert(state.samples[c].begin() + s, static_cast<std::size_t>(len), 0);
            ShiftFrom(state.markers, s, len);
            Record();
            break;
        }
        case 7: { // a marker
            *name = "marker at " + std::to_string(s);
            model.ClearSelection();
            if (model.AddMarker(s, MARK_GENERIC, false) >= 0) {
                state.markers.push_back(s);
                std::sort(state.markers.begin(), state.markers.end());
            }
            break;
        }
        case 8: { // undo
            *name = "undo";
            if (undoRecords.size() <= 1)
                return;
            UndoEdits(model, 0);
            redoRecords.push_back(state);
            state = undoRecords.back();
            undoRecords.pop_back();
            break;
        }
        default: { // redo
            *name = "redo";
            if (redoRecords.empty())
                return;
            RedoEdits(model, 0);
            undoRecords.push_back(state);
            state = redoRecords.back();
            redoRecords.pop_back();
            break;
        }
        }
    }

    // What the undo stack does: the state before each edit is pushed.
    void Record()
    {
        undoRecords.push_back(before);
        redoRecords.clear();
    }

    std::vector<std::string> sources;
    std::vector<std::vector<unsigned char>> sourceBytes;
    ArrayState state;
    ArrayState before;
    ArrayClip clip;
    std::vector<ArrayState> undoRecords; // back: the top
    std::vector<ArrayState> redoRecords;
    std::mt19937 random;
};

TEST_F(EditPropertyTest, RandomCommandsMatchPlainArrays)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        model.Undo().Clear();
        model.Markers().RemoveAll();
        model.Document().Reset("", 44100, 16, 2);
        GetEditorClipboard().Clear();
        state = ArrayState{};
        clip = ArrayClip{};
        sources.clear();
        sourceBytes.clear();
        redoRecords.clear();
        Build();
        undoRecords = {state};
        std::string trail;
        random.seed(seed);
        for (int step = 0; step < 80; ++step) {
            before = state;
            std::string name;
            const int op = std::uniform_int_distribution<int>(0, 9)(random);
            Apply(op, &name);
            trail += name + "; ";
            ASSERT_NO_FATAL_FAILURE(Check("seed " + std::to_string(seed) + " after " + trail));
            if (state.Length() < 20)
                break;
        }
        for (std::size_t i = 0; i < sources.size(); ++i)
            EXPECT_EQ(FileBytes(sources[i]), sourceBytes[i]);
    }
}

} // namespace
