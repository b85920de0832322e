// Random splices of a chunked list against a plain vector of (source, start,
// end): copies taken along the way must keep their contents whatever is
// done to the list afterwards, and every list put back into use must link
// exactly its own segments.
#include "document/SegmentList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Piece = std::tuple<std::string, std::int64_t, std::int64_t>;
using Pieces = std::vector<Piece>;

WaveSegment Make(const Piece& p)
{
    return WaveSegment(std::get<0>(p).c_str(), 1000, 44100, std::get<1>(p), std::get<2>(p), 16, 2, 0, nullptr, false,
                       nullptr);
}

// The list as next links it, checked against the positions and the totals.
Pieces Walk(const SegmentList& list)
{
    Pieces out;
    std::int64_t frames = 0;
    SegmentList::Position at;
    for (const WaveSegment* s = list.Head(); s; s = s->next) {
        EXPECT_EQ(list.At(at), s);
        at = list.Next(at);
        out.emplace_back(s->path, s->start, s->end);
        frames += s->Length();
    }
    EXPECT_EQ(list.At(at), nullptr);
    EXPECT_EQ(frames, list.Frames());
    EXPECT_EQ(list.Last(), out.empty() ? nullptr : list.At({at.chunk, at.offset - 1}));
    return out;
}

SegmentList::Position PositionOf(const SegmentList& list, std::size_t index)
{
    SegmentList::Position at;
    for (std::size_t i = 0; i < index; ++i)
        at = list.Next(at);
    return at;
}

TEST(SegmentListTest, RandomSplicesKeepEveryCopyAsItWas)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](std::size_t lo, std::size_t hi) {
            return std::uniform_int_distribution<std::size_t>(lo, hi)(rng);
        };
        SegmentList list;
        Pieces model;
        std::vector<std::pair<SegmentList, Pieces>> copies;
        int made = 0;
        for (int step = 0; step < 400; ++step) {
            const std::size_t from = pick(0, model.size());
            const std::size_t to = pick(from, std::min(model.size(), from + (step % 7 == 0 ? 150 : 6)));
            const std::size_t inserted = model.size() < 40 ? pick(1, 120) : pick(0, step % 11 == 0 ? 90 : 4);
            std::vector<WaveSegment> segments;
            Pieces added;
            for (std::size_t i = 0; i < inserted; ++i, ++made) {
                added.emplace_back("src" + std::to_string(made % 9), made, made + 1 + made % 5);
                segments.push_back(Make(added.back()));
            }
            list.Replace(PositionOf(list, from), PositionOf(list, to), std::move(segments));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(from), model.begin() + static_cast<std::ptrdiff_t>(to));
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(from), added.begin(), added.end());
            ASSERT_EQ(Walk(list), model) << "seed " << seed << " step " << step;
            if (step % 5 == 0)
                copies.emplace_back(list, model);
        }
        // Each copy in turn takes over from the one in use, as undo steps do.
        std::shuffle(copies.begin(), copies.end(), rng);
        const SegmentList* live = &list;
        for (auto& [copy, pieces] : copies) {
            copy.LinkReplacing(*live);
            ASSERT_EQ(Walk(copy), pieces) << "seed " << seed;
            live = &copy;
        }
        list.LinkReplacing(*live);
        EXPECT_EQ(Walk(list), model);
        list.Link();
        EXPECT_EQ(Walk(list), model);
    }
}

TEST(SegmentListTest, FindGivesTheSegmentAndItsStart)
{
    std::vector<WaveSegment> segments;
    for (int i = 0; i < 200; ++i)
        segments.push_back(Make({"a", 0, i % 3 == 0 ? 0 : 10})); // every third is empty
    SegmentList list;
    list.Replace(list.End(), list.End(), std::move(segments));
    SegmentList::Position at;
    std::int64_t start = -1;
    const WaveSegment* found = list.Find(25, &at, &start);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(start, 20);
    EXPECT_EQ(found, list.At(at));
    EXPECT_EQ(found->Length(), 10) << "empty segments hold no frame";
    EXPECT_EQ(list.Find(list.Frames(), &at, &start), nullptr);
    EXPECT_EQ(start, list.Frames());
    EXPECT_EQ(list.At(at), nullptr);
    EXPECT_EQ(list.Find(-1, nullptr, &start), nullptr);
}

TEST(SegmentListTest, ReleaseHandsOverAHeapListAndTheCopyKeepsItsOwn)
{
    std::vector<WaveSegment> segments;
    for (int i = 0; i < 150; ++i)
        segments.push_back(Make({"a", i, i + 1}));
    SegmentList list;
    list.Replace(list.End(), list.End(), std::move(segments));
    const SegmentList copy = list;
    WaveSegment* head = list.Release();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Frames(), 0);
    EXPECT_EQ(SegmentListLength(head), 150);
    SegmentList back(head);
    EXPECT_EQ(Walk(back), Walk(copy));
}

} // namespace
