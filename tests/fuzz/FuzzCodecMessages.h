// The codec readers ask questions; a fuzz run answers them from the input so
// both answers are explored.
#pragma once

#include "document/CodecMessages.h"

#include <cstddef>
#include <cstdint>

inline bool& FuzzAnswer()
{
    static bool ok = true;
    return ok;
}

inline void AnswerCodecQuestionsFrom(const std::uint8_t* data, std::size_t size)
{
    FuzzAnswer() = size < 5 || (data[4] & 1) != 0;
    SetCodecMessageHandler([](unsigned, bool) { return FuzzAnswer(); });
}
