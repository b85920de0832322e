// A list of (number, bank) -> (value, name) entries kept sorted by number,
// then bank; a container and every track own one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NameListEntry {
    int16_t number = 0;
    int16_t bank = 0;
    int32_t value = 0;
    std::string name;
};

class NameList {
public:
    enum FindMode { kExact = 0, kExactOrLower = 1, kExactOrHigher = 2, kFirstInBank = 3, kLastLower = 4 };
    // Replaces the entry with the same number and bank, else inserts it in order.
    void Add(const NameListEntry& entry);
    // bankSpec 0: any bank; up to 0xFFFF: that bank; larger: the range low 16 bits..high 16 bits.
    const NameListEntry* Find(int number, uint32_t bankSpec, NameListEntry* out, FindMode mode) const;
    const NameListEntry* FindNext(const NameListEntry* node, uint32_t bankSpec, NameListEntry* out) const;
    void Clear() { entries_.clear(); }
    void CopyAllTo(NameList& target) const;
    const std::vector<NameListEntry>& entries() const { return entries_; }

private:
    static bool BankMatches(int bank, uint32_t bankSpec);
    std::vector<NameListEntry> entries_;
};
