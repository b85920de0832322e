#include "CheckSector.h"

#include "Msf.h"

#include <cstring>

namespace vxcdr {

namespace {
constexpr int kPParityOffset = 2076;
constexpr int kQParityOffset = 2248;
constexpr int kPColumns = 86;   // byte columns of the two 16-bit planes
constexpr int kPRows = 24;
constexpr int kQDiagonals = 52;
constexpr int kQLength = 43;
constexpr int kQSpan = 2236;    // bytes 12..2247: data and P parity
} // namespace

CCheckSector::CCheckSector() {
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t edc = i;
        for (int bit = 0; bit < 8; ++bit)
            edc = (edc & 1) ? (edc >> 1) ^ 0xD8018001u : edc >> 1;
        edcTable_[i] = edc;
    }
    unsigned x = 1;
    for (int i = 0; i < 255; ++i) {
        exp_[i] = exp_[i + 255] = static_cast<std::uint8_t>(x);
        log_[x] = i;
        x <<= 1;
        if (x & 0x100)
            x ^= 0x11D;
    }
    exp_[510] = exp_[511] = exp_[0];
    log_[0] = -1;
}

std::uint32_t CCheckSector::Edc(const std::uint8_t* data, std::size_t size) const {
    std::uint32_t edc = 0;
    for (std::size_t i = 0; i < size; ++i)
        edc = (edc >> 8) ^ edcTable_[(edc ^ data[i]) & 0xFF];
    return edc;
}

std::uint8_t CCheckSector::Multiply(std::uint8_t a, std::uint8_t b) const {
    if (a == 0 || b == 0)
        return 0;
    return exp_[log_[a] + log_[b]];
}

void CCheckSector::ParityPair(const std::uint8_t* const* elements, int count, std::uint8_t& p,
                              std::uint8_t& q) const {
    // Data element k has weight alpha^(count + 1 - k); p weighs alpha, q weighs 1.
    // Sum = 0 and weighted sum = 0 give p = (A + B) / (alpha + 1), q = A + p.
    std::uint8_t sum = 0;
    std::uint8_t weighted = 0;
    for (int k = 0; k < count; ++k) {
        sum ^= *elements[k];
        weighted ^= Multiply(*elements[k], Power(count + 1 - k));
    }
    const std::uint8_t alphaPlusOne = 3;
    const std::uint8_t inverse = exp_[255 - log_[alphaPlusOne]];
    p = Multiply(static_cast<std::uint8_t>(sum ^ weighted), inverse);
    q = static_cast<std::uint8_t>(sum ^ p);
}

void CCheckSector::ComputeP(std::uint8_t* sector) const {
    const std::uint8_t* elements[kPRows];
    for (int column = 0; column < kPColumns; ++column) {
        for (int row = 0; row < kPRows; ++row)
            elements[row] = sector + 12 + row * kPColumns + column;
        ParityPair(elements, kPRows, sector[kPParityOffset + column], sector[kPParityOffset + kPColumns + column]);
    }
}

void CCheckSector::ComputeQ(std::uint8_t* sector) const {
    const std::uint8_t* elements[kQLength];
    for (int diagonal = 0; diagonal < kQDiagonals; ++diagonal) {
        const int plane = diagonal & 1;
        const int start = (diagonal >> 1) * kPColumns + plane;
        for (int k = 0; k < kQLength; ++k)
            elements[k] = sector + 12 + (start + k * 88) % kQSpan;
        ParityPair(elements, kQLength, sector[kQParityOffset + diagonal],
                   sector[kQParityOffset + kQDiagonals + diagonal]);
    }
}

void CCheckSector::CompleteMode1(std::uint8_t* sector) const {
    const std::uint32_t edc = Edc(sector, 2064);
    for (int i = 0; i < 4; ++i)
        sector[2064 + i] = static_cast<std::uint8_t>(edc >> (8 * i));
    std::memset(sector + 2068, 0, 8);
    ComputeP(sector);
    ComputeQ(sector);
}

void CCheckSector::WriteSyncAndHeader(std::uint8_t* sector, int absoluteFrame, std::uint8_t mode) {
    sector[0] = 0;
    std::memset(sector + 1, 0xFF, 10);
    sector[11] = 0;
    FramesToMsf(absoluteFrame, sector + 12, true);
    sector[15] = mode;
}

void CCheckSector::BuildMode1(std::uint8_t* sector, int absoluteFrame) const {
    std::memset(sector, 0, kSectorBytes);
    WriteSyncAndHeader(sector, absoluteFrame, 1);
    CompleteMode1(sector);
}

void CCheckSector::BuildMode2(std::uint8_t* sector, int absoluteFrame) {
    std::memset(sector, 0, kSectorBytes);
    WriteSyncAndHeader(sector, absoluteFrame, 2);
    sector[18] = 0x20;
    sector[22] = 0x20;
}

} // namespace vxcdr
