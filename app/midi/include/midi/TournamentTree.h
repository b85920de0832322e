// Picks the next track to play: 512 leaves (one per track index) under a
// complete binary tree whose nodes hold the earlier of their two children,
// the left one on a tie, so equal times go to the lower track index.
#pragma once

#include <array>
#include <cstdint>

class TournamentTree {
public:
    static constexpr int kLeaves = 512;
    static constexpr int32_t kNever = 0x7FFFFFFF;

    void Initialise(int leaves, int32_t time);
    void Set(int leaf, int32_t time);
    void Remove(int leaf);
    // Moves a leaf on by a step and its next record's play offset; a leaf never goes back in time.
    void Advance(int leaf, int32_t step, int32_t offset);
    void RemoveRoot() { Remove(RootLeaf()); }
    int RootLeaf() const { return nodes_[1].leaf; }
    int32_t RootTime() const { return nodes_[1].time; }
    int32_t LeafTime(int leaf) const { return nodes_[kLeaves + leaf].time; }

private:
    struct Node {
        int32_t time = kNever;
        int32_t carry = 0;
        int16_t leaf = -1;
    };
    void Replay(int leaf);
    void Fill(int node);

    // Node 1 is the root; leaf i is node kLeaves + i.
    std::array<Node, 2 * kLeaves> nodes_{};
};
