// The impulse data file: built from WAV sources and read back; every stored
// index, offset, count and rate is checked against the file.
#include <gtest/gtest.h>

#include <cstring>

#include "ImpulseFiles.h"
#include "TempDir.h"

namespace {

using namespace impulsereverb;

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

void SetBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

class IrDataFile : public ::testing::Test {
 protected:
  std::string folder() const { return temp.path() + "/"; }
  std::string file() const { return folder() + kIrDataFileName; }
  TempDir temp;
};

TEST_F(IrDataFile, BuilderWritesTheLayoutAndReadersGetEveryEntryBack) {
  // entry 0 carries the extreme 16-bit values, entry 1 is 24-bit
  for (int32_t i = 0; i < kIrEntryCount; ++i) {
    WavSpec w;
    w.rate = 40000 + static_cast<uint32_t>(i);
    if (i == 1) {
      w.bits = 24;
      w.samples = {8388607, -8388608, 1, -1};
    } else {
      w.samples = {-32768, 32767, 0, 16384, static_cast<int32_t>(i), -static_cast<int32_t>(i)};
    }
    WriteFile(folder() + kImpulseNames[i] + ".wav", WavBytes(w));
  }
  ASSERT_TRUE(BuildIrDataFile(folder().c_str()));
  const std::vector<uint8_t> bytes = ReadFile(file());
  ASSERT_GT(bytes.size(), 21u + 96u);
  EXPECT_EQ(std::memcmp(bytes.data(), "VxIrRevData 1.00\0", 17), 0);
  EXPECT_EQ(Be32(bytes, 17), 24u);
  EXPECT_EQ(Be32(bytes, 21), 21u + 96u);  // records follow the table directly
  const uint32_t last = Be32(bytes, 113);  // entry 23's offset sits at 21 + 92
  EXPECT_EQ(Be32(bytes, last), 3u);
  EXPECT_EQ(Be32(bytes, last + 4), 40023u);
  EXPECT_EQ(last + 8 + 24, bytes.size());

  EXPECT_EQ(GetIrFrameCount(folder().c_str(), 0), 3u);
  EXPECT_EQ(GetIrFrameCount(folder().c_str(), 1), 2u);
  std::vector<double> s(6);
  uint32_t rate = 0;
  ASSERT_NE(ReadIrSamples(folder().c_str(), 0, &rate, s.data()), 0);
  EXPECT_EQ(rate, 40000u);
  EXPECT_EQ(s[0], -1.0);
  EXPECT_EQ(s[1], 32767.0 / 32768.0);
  EXPECT_EQ(s[3], 0.5);
  ASSERT_NE(ReadIrSamples(folder().c_str(), 1, &rate, s.data()), 0);
  EXPECT_EQ(s[0], static_cast<double>(static_cast<float>(8388607.0 / 8388608.0)));
  EXPECT_EQ(s[1], -1.0);
  ASSERT_NE(ReadIrSamples(folder().c_str(), 23, &rate, s.data()), 0);
  EXPECT_EQ(s[4], 23.0 / 32768.0);
}

TEST_F(IrDataFile, BuilderStopsAtAMissingSourceLeavingLaterEntriesEmpty) {
  for (int32_t i = 0; i < 5; ++i) WriteFile(folder() + kImpulseNames[i] + ".wav", WavBytes(DecayingNoise(1, 8000, 1)));
  EXPECT_FALSE(BuildIrDataFile(folder().c_str()));
  EXPECT_EQ(GetIrFrameCount(folder().c_str(), 4), 8u);
  EXPECT_EQ(GetIrFrameCount(folder().c_str(), 5), kIrReadFailed);  // offset 0
}

TEST_F(IrDataFile, DamagedFilesAndEntriesFailInsteadOfBeingTrusted) {
  ASSERT_TRUE(WriteTestImpulses(folder()));
  const std::vector<uint8_t> good = ReadFile(file());
  const uint32_t entry3 = Be32(good, 21 + 12);
  struct Case {
    const char* what;
    int32_t index;
    void (*damage)(std::vector<uint8_t>&, uint32_t);
  };
  const Case cases[] = {
      {"foreign header", 3, [](std::vector<uint8_t>& b, uint32_t) { b[3] = 'x'; }},
      {"header without terminator", 3, [](std::vector<uint8_t>& b, uint32_t) { b[16] = '!'; }},
      {"index past the count", 3, [](std::vector<uint8_t>& b, uint32_t) { SetBe32(b, 17, 3); }},
      {"negative index", -1, [](std::vector<uint8_t>&, uint32_t) {}},
      {"offset past the end", 3, [](std::vector<uint8_t>& b, uint32_t) { SetBe32(b, 33, 0x7FFFFFF0u); }},
      {"offset inside the table", 3, [](std::vector<uint8_t>& b, uint32_t) { SetBe32(b, 33, 40); }},
      {"frames past the end", 3, [](std::vector<uint8_t>& b, uint32_t at) { SetBe32(b, at, 0x10000000u); }},
      {"rate zero", 3, [](std::vector<uint8_t>& b, uint32_t at) { SetBe32(b, at + 4, 0); }},
      {"cut short", 3, [](std::vector<uint8_t>& b, uint32_t at) { b.resize(at + 20); }},
      {"table cut short", 3, [](std::vector<uint8_t>& b, uint32_t) { b.resize(30); }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.damage(bytes, entry3);
    WriteFile(file(), bytes);
    std::vector<double> s(2 * 10000, 7.0);
    uint32_t rate = 12345;
    const bool counted = GetIrFrameCount(folder().c_str(), c.index) != kIrReadFailed;
    const bool read = ReadIrSamples(folder().c_str(), c.index, &rate, s.data()) != 0;
    EXPECT_FALSE(read) << c.what;
    if (std::strcmp(c.what, "rate zero") != 0) EXPECT_FALSE(counted) << c.what;
    EXPECT_EQ(rate, 12345u) << c.what;
  }
  EXPECT_EQ(GetIrFrameCount((folder() + "missing/").c_str(), 0), kIrReadFailed);
}

}  // namespace
