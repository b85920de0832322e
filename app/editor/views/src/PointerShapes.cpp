#include "editorviews/PointerShapes.h"

#include "winui/CursorImage.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>

namespace {

constexpr int kSize = 32;
constexpr int kRows = 16;

// '#' black, '.' white, ' ' transparent; the pictures stand in the top-left
// corner of the 32 x 32 cursor.
struct PointerArt {
    EditorPointer id;
    int hotX, hotY;
    const char* rows[kRows];
    // A base the rows are drawn over.
    const char* const* base = nullptr;
};

// The beam of the two lane pointers; each writes its channel's letter beside it.
const char* const kBeam[kRows] = {
    ".......", ".##.##.", "...#...", "  .#.", "  .#.", "  .#.",   "  .#.",   "  .#.",
    "  .#.",   "  .#.",   "  .#.",   "  .#.", "...#...", ".##.##.", ".......", "",
};

// The three magnifiers' lens and handle; each puts its sign in the lens.
const char* const kMagnifier[kRows] = {
    "   #####        ", "  #.....#       ", " #.......#      ", "#.........#     ",
    "#.........#     ", "#.........#     ", "#.........#     ", "#.........#     ",
    " #.......#      ", "  #.....###     ", "   #####.###    ", "         .###   ",
    "          .###  ", "           .### ", "            .## ", "             .. ",
};

const PointerArt kArt[] = {
    {kPointerGrab, 8, 8,
     {"      ##        ",
      "  ## #..###     ",
      " #..##..#..#    ",
      " #..##..#..# ## ",
      "  #..#..#..##..#",
      "  #..#..#..#..# ",
      "##.#.......#..# ",
      "#..##.........# ",
      "#...#........#  ",
      " #...........#  ",
      "  #..........#  ",
      "  #.........#   ",
      "   #........#   ",
      "    #......#    ",
      "    #......#    ",
      "    ########    "}},
    {kPointerLeftLane, 3, 7,
     {"", "", "", "", "", "", "", "", "       .#.", "       .#.", "       .#.", "       .#.", "       .#....",
      "       .####.", "         ...."},
     kBeam},
    {kPointerRightLane, 3, 7,
     {"", "", "", "", "", "", "", "       .....", "       .###..", "       .#..#.", "       .###..", "       .#.#.",
      "       .#..#.", "       .#..#.", "         ....."},
     kBeam},
    {kPointerVerticalZoom, 5, 5,
     {"", "", "     #", "    ###", "   # # #", "     #", "   # # #", "    ###", "     #"}, kMagnifier},
    {kPointerZoomIn, 5, 5, {"", "", "", "     #", "     #", "   #####", "     #", "     #"}, kMagnifier},
    {kPointerEnvelopeInput, 0, 13,
     {"            ##  ",
      "           #..# ",
      "          #...# ",
      "         #...#  ",
      "        #...#   ",
      "       #...#    ",
      "      #...#     ",
      "     #...#      ",
      "    #...#       ",
      "   #...#        ",
      "  #...#         ",
      " ##..#          ",
      " #.##           ",
      "##              ",
      "                ",
      "                "}},
    {kPointerZoomOut, 5, 5, {"", "", "", "", "", "   #####"}, kMagnifier},
};

char PixelAt(const PointerArt& art, int x, int y)
{
    const auto at = [x](const char* row) { return row && x < static_cast<int>(std::strlen(row)) ? row[x] : ' '; };
    const char over = at(art.rows[y]);
    return over != ' ' || !art.base ? over : at(art.base[y]);
}

HCURSOR Draw(const PointerArt& art)
{
    // Two bytes a 16-pixel word, two words a row: transparent (AND 1) but
    // where the picture is.
    std::array<std::uint8_t, kSize * kSize / 8> andPlane{}, xorPlane{};
    andPlane.fill(0xFF);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kSize; ++x) {
            const char c = PixelAt(art, x, y);
            if (c == ' ')
                continue;
            const int byte = y * (kSize / 8) + x / 8;
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            andPlane[byte] &= static_cast<std::uint8_t>(~bit);
            if (c == '.')
                xorPlane[byte] |= bit;
        }
    return CreateCursor(nullptr, art.hotX, art.hotY, kSize, kSize, andPlane.data(), xorPlane.data());
}

} // namespace

HCURSOR LoadEditorPointer(EditorPointer pointer)
{
    static std::map<int, HCURSOR> made;
    if (const auto it = made.find(pointer); it != made.end())
        return it->second;
    for (const PointerArt& art : kArt)
        if (art.id == pointer)
            return made[pointer] = Draw(art);
    return ::LoadCursor(nullptr, IDC_ARROW);
}
