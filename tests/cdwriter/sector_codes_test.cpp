// The sector codes against the standards' definitions, computed bit by bit here.
#include "CdTextStream.h"
#include "CheckSector.h"
#include "QSubcodeCrc.h"
#include "Scrambler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace vxcdr;

std::uint16_t BitwiseCrc16(const std::uint8_t* data, std::size_t size) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
        for (int bit = 7; bit >= 0; --bit) {
            const bool feedback = ((crc >> 15) & 1) != (((data[i] >> bit) & 1) != 0);
            crc = static_cast<std::uint16_t>(crc << 1);
            if (feedback)
                crc ^= 0x1021;
        }
    return crc;
}

TEST(QSubcodeCrc, MatchesTheBitSerialDivisionAndIsStoredInverted) {
    Crc16Table table;
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::uint8_t q[16] = {};
        for (int i = 0; i < 10; ++i)
            q[i] = static_cast<std::uint8_t>(random());
        QSubcodeCrc(q, table);
        const std::uint16_t expected = static_cast<std::uint16_t>(~BitwiseCrc16(q, 10));
        EXPECT_EQ(q[10], expected >> 8);
        EXPECT_EQ(q[11], expected & 0xFF);
        // The receiver's check: the CRC over data and un-inverted CRC leaves no remainder.
        q[10] ^= 0xFF;
        q[11] ^= 0xFF;
        EXPECT_EQ(BitwiseCrc16(q, 12), 0);
    }
    std::uint8_t zero[16] = {};
    QSubcodeCrc(zero, table);
    EXPECT_EQ(zero[10], 0xFF);
    EXPECT_EQ(zero[11], 0xFF);
}

TEST(Edc, IsTheCrc32OfTheEcmaPolynomialLeastSignificantBitFirst) {
    // (x^16 + x^15 + x^2 + 1)(x^16 + x^2 + x + 1), multiplied out over GF(2).
    const std::uint64_t a = (1ull << 16) | (1ull << 15) | (1ull << 2) | 1;
    const std::uint64_t b = (1ull << 16) | (1ull << 2) | (1ull << 1) | 1;
    std::uint64_t product = 0;
    for (int i = 0; i < 17; ++i)
        if ((b >> i) & 1)
            product ^= a << i;
    std::uint32_t reflected = 0;
    for (int i = 0; i < 32; ++i)
        if ((product >> i) & 1)
            reflected |= 1u << (31 - i);
    EXPECT_EQ(reflected, 0xD8018001u);

    CCheckSector check;
    std::vector<std::uint8_t> data(2064 + 4);
    std::mt19937 random(3);
    for (std::size_t i = 0; i < 2064; ++i)
        data[i] = static_cast<std::uint8_t>(random());
    std::uint32_t bitwise = 0;
    for (std::size_t i = 0; i < 2064; ++i)
        for (int bit = 0; bit < 8; ++bit) {
            const bool feedback = ((bitwise ^ (data[i] >> bit)) & 1) != 0;
            bitwise >>= 1;
            if (feedback)
                bitwise ^= reflected;
        }
    const std::uint32_t edc = check.Edc(data.data(), 2064);
    EXPECT_EQ(edc, bitwise);
    for (int i = 0; i < 4; ++i)
        data[2064 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(edc >> (8 * i));
    EXPECT_EQ(check.Edc(data.data(), data.size()), 0u); // a codeword leaves no remainder
}

// GF(2^8) with x^8 + x^4 + x^3 + x^2 + 1, multiplied by shifts.
std::uint8_t GfMultiply(std::uint8_t a, std::uint8_t b) {
    unsigned result = 0, x = a;
    for (int bit = 0; bit < 8; ++bit) {
        if ((b >> bit) & 1)
            result ^= x;
        x <<= 1;
        if (x & 0x100)
            x ^= 0x11D;
    }
    return static_cast<std::uint8_t>(result);
}

// Syndromes of a code vector under the check matrix [1 ... 1; a^(n-1) ... a 1].
bool SyndromesVanish(const std::vector<std::uint8_t>& vector) {
    std::uint8_t s0 = 0, s1 = 0;
    for (std::uint8_t c : vector) {
        s0 ^= c;
        s1 = static_cast<std::uint8_t>(GfMultiply(s1, 2) ^ c); // Horner in alpha
    }
    return s0 == 0 && s1 == 0;
}

TEST(ReedSolomonParity, EveryPAndQVectorOfAMode1SectorChecksOut) {
    CCheckSector check;
    std::vector<std::uint8_t> sector(2352);
    std::mt19937 random(11);
    CCheckSector::WriteSyncAndHeader(sector.data(), 12345, 1);
    for (int i = 16; i < 2064; ++i)
        sector[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(random());
    check.CompleteMode1(sector.data());

    // P: 43 16-bit words by 26 rows, each byte plane its own code of length 26.
    for (int column = 0; column < 86; ++column) {
        std::vector<std::uint8_t> vector;
        for (int row = 0; row < 26; ++row)
            vector.push_back(sector[static_cast<std::size_t>(12 + row * 86 + column)]);
        EXPECT_TRUE(SyndromesVanish(vector)) << "P column " << column;
    }
    // Q: 26 diagonals of 43 words ((44k + 43d) mod 1118) and the two parity words.
    for (int diagonal = 0; diagonal < 26; ++diagonal)
        for (int plane = 0; plane < 2; ++plane) {
            std::vector<std::uint8_t> vector;
            for (int k = 0; k < 43; ++k)
                vector.push_back(sector[static_cast<std::size_t>(12 + 2 * ((44 * k + 43 * diagonal) % 1118) + plane)]);
            vector.push_back(sector[static_cast<std::size_t>(12 + 2 * (1118 + diagonal) + plane)]);
            vector.push_back(sector[static_cast<std::size_t>(12 + 2 * (1144 + diagonal) + plane)]);
            EXPECT_TRUE(SyndromesVanish(vector)) << "Q diagonal " << diagonal << " plane " << plane;
        }
    // A changed data byte breaks its vectors.
    sector[100] ^= 1;
    std::vector<std::uint8_t> broken;
    for (int row = 0; row < 26; ++row)
        broken.push_back(sector[static_cast<std::size_t>(12 + row * 86 + (100 - 12) % 86)]);
    EXPECT_FALSE(SyndromesVanish(broken));
}

TEST(Scrambler, FollowsTheRecurrenceOfXPow15PlusXPlusOne) {
    Scrambler scrambler;
    // Fibonacci form of the same register: s[n] = s[n-15] xor s[n-14], s[0..14] = 1, 0, ..., 0.
    std::vector<int> bits(Scrambler::kLength * 8, 0);
    bits[0] = 1;
    for (std::size_t n = 15; n < bits.size(); ++n)
        bits[n] = bits[n - 15] ^ bits[n - 14];
    for (int i = 0; i < Scrambler::kLength; ++i) {
        int expected = 0;
        for (int bit = 0; bit < 8; ++bit)
            expected |= bits[static_cast<std::size_t>(i * 8 + bit)] << bit;
        ASSERT_EQ(scrambler.Sequence()[i], expected) << i;
    }
    EXPECT_EQ(scrambler.Sequence()[0], 0x01);
    EXPECT_EQ(scrambler.Sequence()[1], 0x80);
    EXPECT_EQ(scrambler.Sequence()[3], 0x60);

    std::vector<std::uint8_t> sector(2352, 0x5A);
    const std::vector<std::uint8_t> original = sector;
    scrambler.Apply(sector.data());
    EXPECT_TRUE(std::equal(sector.begin(), sector.begin() + 12, original.begin())); // sync untouched
    EXPECT_NE(sector, original);
    scrambler.Apply(sector.data());
    EXPECT_EQ(sector, original);
}

TEST(SyntheticSectors, CarryTheBcdTimeAndMode) {
    CCheckSector check;
    std::uint8_t sector[2352];
    check.BuildMode1(sector, 2 * 4500 + 3 * 75 + 4);
    const std::uint8_t sync[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    EXPECT_EQ(std::memcmp(sector, sync, 12), 0);
    EXPECT_EQ(sector[12], 0x02);
    EXPECT_EQ(sector[13], 0x03);
    EXPECT_EQ(sector[14], 0x04);
    EXPECT_EQ(sector[15], 0x01);
    EXPECT_EQ(check.Edc(sector, 2068), 0u);
    CCheckSector::BuildMode2(sector, 75 * 61);
    EXPECT_EQ(sector[13], 0x01);
    EXPECT_EQ(sector[14], 0x00);
    EXPECT_EQ(sector[15], 0x02);
    EXPECT_EQ(sector[18], 0x20);
    EXPECT_EQ(sector[22], 0x20);
}

TEST(CdTextStream, RepeatsPacksToWholeFramesAndPacksThreeBytesIntoFourSymbols) {
    struct Case {
        int packs;
        int repeats;
    } cases[] = {{1, 4}, {2, 2}, {3, 4}, {4, 1}, {8, 1}, {5, 4}, {6, 2}};
    for (const Case& c : cases) {
        std::vector<unsigned char> packs(static_cast<std::size_t>(c.packs) * 18);
        for (std::size_t i = 0; i < packs.size(); ++i)
            packs[i] = static_cast<unsigned char>(i * 37 + 5);
        CdTextStream stream;
        stream.SetPacks(packs.data(), static_cast<int>(packs.size()));
        ASSERT_EQ(stream.SymbolCount(), static_cast<std::size_t>(c.packs * 24 * c.repeats)) << c.packs;
        EXPECT_EQ(stream.SymbolCount() % 96, 0u);
        // Reassembling the 6-bit symbols gives the packs back, once per repeat.
        const auto& symbols = stream.Symbols();
        std::vector<unsigned char> bytes;
        for (std::size_t i = 0; i < symbols.size(); i += 4) {
            ASSERT_LT(symbols[i] | symbols[i + 1] | symbols[i + 2] | symbols[i + 3], 64);
            const unsigned bits = static_cast<unsigned>(symbols[i] << 18 | symbols[i + 1] << 12 | symbols[i + 2] << 6 |
                                                        symbols[i + 3]);
            bytes.push_back(static_cast<unsigned char>(bits >> 16));
            bytes.push_back(static_cast<unsigned char>(bits >> 8));
            bytes.push_back(static_cast<unsigned char>(bits));
        }
        for (int r = 0; r < c.repeats; ++r)
            EXPECT_TRUE(std::equal(packs.begin(), packs.end(), bytes.begin() + r * static_cast<long>(packs.size())));
    }
    CdTextStream stream;
    unsigned char few[17] = {};
    stream.SetPacks(few, 17);
    EXPECT_TRUE(stream.Empty());
}

TEST(CdTextStream, BlocksCycleThroughTheStream) {
    std::vector<unsigned char> packs(3 * 18, 0);
    packs[0] = 0xFC; // first symbol 3Fh
    CdTextStream stream;
    stream.SetPacks(packs.data(), static_cast<int>(packs.size()));
    ASSERT_EQ(stream.SymbolCount(), 288u); // three frames a cycle
    const std::uint8_t* first = stream.NextBlock();
    EXPECT_EQ(first[0], 0x3F);
    stream.NextBlock();
    stream.NextBlock();
    EXPECT_EQ(stream.NextBlock(), first);
}

} // namespace
