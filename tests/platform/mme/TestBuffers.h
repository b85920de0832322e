// A set of buffer headers with their data, for one open device.
#pragma once

#include "win32/mmeapi.h"

#include <memory>
#include <vector>

class TestBuffers {
public:
    TestBuffers(std::size_t count, DWORD bytes) : data_(count, std::vector<char>(bytes, 0)), headers_(count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            headers_[i] = WAVEHDR{};
            headers_[i].lpData = data_[i].data();
            headers_[i].dwBufferLength = bytes;
        }
    }

    WAVEHDR& operator[](std::size_t i) { return headers_[i]; }
    WAVEHDR* Header(std::size_t i) { return &headers_[i]; }
    DWORD_PTR Param(std::size_t i) { return reinterpret_cast<DWORD_PTR>(&headers_[i]); }
    std::vector<char>& Data(std::size_t i) { return data_[i]; }
    std::size_t Size() const { return headers_.size(); }

private:
    std::vector<std::vector<char>> data_;
    std::vector<WAVEHDR> headers_;
};
