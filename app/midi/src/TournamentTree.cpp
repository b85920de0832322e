#include "midi/TournamentTree.h"

void TournamentTree::Fill(int node)
{
    const Node& left = nodes_[2 * node];
    const Node& right = nodes_[2 * node + 1];
    nodes_[node] = right.leaf >= 0 && (left.leaf < 0 || right.time < left.time) ? right : left;
}

void TournamentTree::Initialise(int leaves, int32_t time)
{
    for (int i = 0; i < kLeaves; ++i)
        nodes_[kLeaves + i] = i < leaves ? Node{time, 0, static_cast<int16_t>(i)} : Node{};
    for (int node = kLeaves - 1; node >= 1; --node)
        Fill(node);
}

void TournamentTree::Replay(int leaf)
{
    for (int node = (kLeaves + leaf) / 2; node >= 1; node /= 2)
        Fill(node);
}

void TournamentTree::Set(int leaf, int32_t time)
{
    nodes_[kLeaves + leaf] = Node{time, 0, static_cast<int16_t>(leaf)};
    Replay(leaf);
}

void TournamentTree::Remove(int leaf)
{
    if (leaf < 0)
        return;
    nodes_[kLeaves + leaf] = Node{};
    Replay(leaf);
}

void TournamentTree::Advance(int leaf, int32_t step, int32_t offset)
{
    Node& node = nodes_[kLeaves + leaf];
    const int64_t t = node.time, c = node.carry;
    const int64_t e = t + step + offset - c;
    if (e < t) {
        node.carry = static_cast<int32_t>(c - step);
    } else {
        node.carry = offset;
        node.time = static_cast<int32_t>(e > kNever - 1 ? kNever - 1 : e);
    }
    node.leaf = static_cast<int16_t>(leaf);
    Replay(leaf);
}
