// CD-Text packs as the main program builds them, for the burn tests: text
// packs of titles and performers, then the three size-information packs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cdtest {

inline std::uint16_t PackCrc(const std::uint8_t* data, int size) {
    std::uint16_t crc = 0;
    for (int i = 0; i < size; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return static_cast<std::uint16_t>(~crc);
}

class CdTextBuilder {
public:
    // texts[0] is the album's, texts[t] track t's.
    void AddText(std::uint8_t type, const std::vector<std::string>& texts) {
        std::vector<std::uint8_t> bytes;
        std::vector<int> owner, position;
        for (std::size_t t = 0; t < texts.size(); ++t)
            for (std::size_t i = 0; i <= texts[t].size(); ++i) {
                bytes.push_back(i < texts[t].size() ? static_cast<std::uint8_t>(texts[t][i]) : 0);
                owner.push_back(static_cast<int>(t));
                position.push_back(static_cast<int>(i));
            }
        while (bytes.size() % 12 != 0) {
            bytes.push_back(0);
            owner.push_back(owner.back());
            position.push_back(position.back() + 1);
        }
        for (std::size_t i = 0; i < bytes.size(); i += 12) {
            std::vector<std::uint8_t> pack{type, static_cast<std::uint8_t>(owner[i]), 0,
                                           static_cast<std::uint8_t>(std::min(position[i], 15))};
            pack.insert(pack.end(), bytes.begin() + static_cast<long>(i), bytes.begin() + static_cast<long>(i) + 12);
            packs_.push_back(pack);
            counts_[type & 0x0F]++;
        }
        lastTrack_ = static_cast<int>(texts.size()) - 1;
    }

    std::vector<std::uint8_t> Build() {
        std::vector<std::vector<std::uint8_t>> all = packs_;
        counts_[0x0F] = 3;
        std::vector<std::uint8_t> info(36, 0);
        info[0] = 0x00; // ISO 8859-1
        info[1] = 1;
        info[2] = static_cast<std::uint8_t>(lastTrack_);
        for (int i = 0; i < 16; ++i)
            info[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(counts_[i]);
        info[20] = static_cast<std::uint8_t>(all.size() + 3 - 1);
        info[28] = 0x09; // English
        for (int p = 0; p < 3; ++p) {
            std::vector<std::uint8_t> pack{0x8F, static_cast<std::uint8_t>(p), 0, 0};
            pack.insert(pack.end(), info.begin() + p * 12, info.begin() + p * 12 + 12);
            all.push_back(pack);
        }
        std::vector<std::uint8_t> out;
        for (std::size_t s = 0; s < all.size(); ++s) {
            all[s][2] = static_cast<std::uint8_t>(s);
            const std::uint16_t crc = PackCrc(all[s].data(), 16);
            all[s].push_back(static_cast<std::uint8_t>(crc >> 8));
            all[s].push_back(static_cast<std::uint8_t>(crc));
            out.insert(out.end(), all[s].begin(), all[s].end());
        }
        return out;
    }

private:
    std::vector<std::vector<std::uint8_t>> packs_;
    int counts_[16] = {};
    int lastTrack_ = 0;
};

} // namespace cdtest
