#include "midi/NameList.h"

#include <algorithm>

namespace {
bool Before(const NameListEntry& a, int number, int bank)
{
    return a.number < number || (a.number == number && a.bank < bank);
}
} // namespace

bool NameList::BankMatches(int bank, uint32_t bankSpec)
{
    if (bankSpec == 0)
        return true;
    if (bankSpec <= 0xFFFF)
        return static_cast<uint16_t>(bank) == bankSpec;
    const int low = static_cast<int>(bankSpec & 0xFFFF), high = static_cast<int>(bankSpec >> 16);
    return bank >= low && bank <= high;
}

void NameList::Add(const NameListEntry& entry)
{
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [&](const NameListEntry& e) { return !Before(e, entry.number, entry.bank); });
    if (at != entries_.end() && at->number == entry.number && at->bank == entry.bank)
        *at = entry;
    else
        entries_.insert(at, entry);
}

const NameListEntry* NameList::Find(int number, uint32_t bankSpec, NameListEntry* out, FindMode mode) const
{
    const NameListEntry* found = nullptr;
    for (const NameListEntry& e : entries_) {
        if (!BankMatches(e.bank, bankSpec))
            continue;
        if (mode == kFirstInBank) {
            found = &e;
            break;
        }
        if (e.number == number && mode != kLastLower) {
            found = &e;
            break;
        }
        if (e.number < number && (mode == kExactOrLower || mode == kLastLower))
            found = &e;
        if (e.number > number) {
            if (mode == kExactOrHigher)
                found = &e;
            break;
        }
    }
    if (found && out)
        *out = *found;
    return found;
}

const NameListEntry* NameList::FindNext(const NameListEntry* node, uint32_t bankSpec, NameListEntry* out) const
{
    if (!node)
        return nullptr;
    for (const NameListEntry* e = node + 1; e < entries_.data() + entries_.size(); ++e)
        if (BankMatches(e->bank, bankSpec)) {
            if (out)
                *out = *e;
            return e;
        }
    return nullptr;
}

void NameList::CopyAllTo(NameList& target) const
{
    for (const NameListEntry& e : entries_)
        target.Add(e);
}
