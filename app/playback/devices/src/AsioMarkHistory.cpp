#include "AsioMarkHistory.h"

#include <algorithm>

void AsioMarkHistory::Add(std::int64_t start, int frames, std::int64_t source, int advance, bool forward)
{
    spans_[static_cast<std::size_t>(count_ % static_cast<std::int64_t>(spans_.size()))] =
        Span{start, source, frames, advance, forward};
    ++count_;
}

std::int64_t AsioMarkHistory::Inside(std::int64_t source, int advance, bool forward, std::int64_t into, int frames)
{
    if (frames <= 0)
        return source;
    const std::int64_t moved = std::clamp<std::int64_t>(into, 0, frames) * advance / frames;
    return forward ? source + moved : source - moved;
}

bool AsioMarkHistory::SourceAt(std::int64_t frame, std::int64_t* source) const
{
    const auto size = static_cast<std::int64_t>(spans_.size());
    const std::int64_t oldest = std::max<std::int64_t>(count_ - size, 0);
    for (std::int64_t n = count_ - 1; n >= oldest; --n) {
        const Span& span = spans_[static_cast<std::size_t>(n % size)];
        if (frame >= span.start || n == oldest) {
            *source = Inside(span.source, span.advance, span.forward, frame - span.start, span.frames);
            return true;
        }
    }
    return false;
}
