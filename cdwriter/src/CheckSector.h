// Data sectors of ECMA-130: the EDC (CRC-32, reflected polynomial D8018001h)
// and the P and Q Reed-Solomon parity over GF(2^8) with x^8+x^4+x^3+x^2+1.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vxcdr {

class CCheckSector {
public:
    CCheckSector();
    std::uint32_t Edc(const std::uint8_t* data, std::size_t size) const;
    // Fills the EDC (2064-2067), the zero field and the P and Q parity of a mode 1 sector.
    void CompleteMode1(std::uint8_t* sector) const;
    // Sync, BCD header of the absolute frame and zero user data, EDC and ECC included.
    void BuildMode1(std::uint8_t* sector, int absoluteFrame) const;
    // Sync, header with mode 2 and the form 2 subheader; everything else zero.
    static void BuildMode2(std::uint8_t* sector, int absoluteFrame);
    static void WriteSyncAndHeader(std::uint8_t* sector, int absoluteFrame, std::uint8_t mode);

    std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) const;
    std::uint8_t Power(int exponent) const { return exp_[exponent % 255]; }

private:
    // Parity of one code vector whose check matrix rows are all ones and alpha^(n-1)..alpha^0.
    void ParityPair(const std::uint8_t* const* elements, int count, std::uint8_t& p, std::uint8_t& q) const;
    void ComputeP(std::uint8_t* sector) const;
    void ComputeQ(std::uint8_t* sector) const;

    std::uint32_t edcTable_[256];
    std::uint8_t exp_[512];
    int log_[256];
};

} // namespace vxcdr
