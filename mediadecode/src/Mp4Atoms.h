// Atom types of the metadata vocabulary shared by the tag reader and writer.
#pragma once

#include "BigEndian.h"

#include <cstdint>

constexpr std::uint32_t kCopyrightSign = 0xA9;

// "\xA9" followed by three letters.
constexpr std::uint32_t ItemAtom(const char (&rest)[4])
{
    return kCopyrightSign << 24 | std::uint32_t{static_cast<unsigned char>(rest[0])} << 16 |
           std::uint32_t{static_cast<unsigned char>(rest[1])} << 8 | static_cast<unsigned char>(rest[2]);
}

constexpr std::uint32_t kAtomTitle = ItemAtom("nam");
constexpr std::uint32_t kAtomArtist = ItemAtom("ART");
constexpr std::uint32_t kAtomWriter = ItemAtom("wrt");
constexpr std::uint32_t kAtomAlbum = ItemAtom("alb");
constexpr std::uint32_t kAtomDate = ItemAtom("day");
constexpr std::uint32_t kAtomTool = ItemAtom("too");
constexpr std::uint32_t kAtomComment = ItemAtom("cmt");
constexpr std::uint32_t kAtomGenreText = ItemAtom("gen");
constexpr std::uint32_t kAtomGroup = ItemAtom("grp");

// The item name of an item atom that carries no "name" child.
const char* DerivedItemName(std::uint32_t type);
