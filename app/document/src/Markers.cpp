#include "document/Markers.h"

#include <algorithm>

unsigned MarkTypeNameId(std::int32_t type)
{
    return type >= MARK_DIVISION && type <= MARK_CHAPTER ? 20534u + static_cast<unsigned>(type - MARK_DIVISION) : 0u;
}

const MarkInfo* MarkInfoAry::At(int index) const
{
    return index >= 0 && index < GetCount() ? marks_[static_cast<std::size_t>(index)].get() : nullptr;
}

int MarkInfoAry::FindInsertIndex(std::int64_t position, bool refuseDuplicate) const
{
    const auto it = std::upper_bound(marks_.begin(), marks_.end(), position,
                                     [](std::int64_t p, const std::unique_ptr<MarkInfo>& m) { return p < m->position; });
    if (refuseDuplicate && it != marks_.begin() && (*(it - 1))->position == position)
        return -1;
    return static_cast<int>(it - marks_.begin());
}

int MarkInfoAry::FindPrevIndex(std::int64_t position) const
{
    const auto it = std::lower_bound(marks_.begin(), marks_.end(), position,
                                     [](const std::unique_ptr<MarkInfo>& m, std::int64_t p) { return m->position < p; });
    return static_cast<int>(it - marks_.begin()) - 1;
}

int MarkInfoAry::Add(std::int64_t position, const std::string& name, std::int32_t type, std::uint32_t state,
                     const std::string& firstText, const std::string& secondText, const CMarkerImageRef* picture)
{
    const int index = FindInsertIndex(position, true);
    if (index < 0)
        return -1;
    auto mark = std::make_unique<MarkInfo>();
    mark->position = position;
    mark->name = name;
    mark->type = type;
    mark->state = state;
    mark->firstText = firstText;
    mark->secondText = secondText;
    if (picture)
        mark->picture.Assign(*picture);
    marks_.insert(marks_.begin() + index, std::move(mark));
    return index;
}

int MarkInfoAry::AppendUnsorted(std::int64_t position, const std::string& name, std::int32_t type)
{
    auto mark = std::make_unique<MarkInfo>();
    mark->position = position;
    mark->name = name;
    mark->type = type;
    marks_.push_back(std::move(mark));
    return GetCount() - 1;
}

bool MarkInfoAry::Replace(int* index, const MarkInfo& record)
{
    if (!index || !At(*index))
        return false;
    // The record may be one of ours: keep its fields before the removal.
    const MarkInfo copy = record;
    RemoveAt(*index);
    *index = Add(copy.position, copy.name, copy.type, copy.state, copy.firstText, copy.secondText, &copy.picture);
    return true;
}

bool MarkInfoAry::RemoveAt(int index)
{
    if (!At(index))
        return false;
    marks_.erase(marks_.begin() + index);
    return true;
}

void MarkInfoAry::RemoveAll()
{
    marks_.clear();
}

void MarkInfoAry::DeleteRange(std::int64_t first, std::int64_t last)
{
    if (last < first)
        return;
    const std::int64_t gap = last - first + 1;
    for (int i = GetCount() - 1; i >= 0; --i) {
        MarkInfo& mark = *marks_[static_cast<std::size_t>(i)];
        if (mark.position > last)
            mark.position -= gap;
        else if (mark.position >= first)
            marks_.erase(marks_.begin() + i);
        else
            break;
    }
}

void MarkInfoAry::ShiftFrom(std::int64_t position, std::int64_t offset, bool skipPinned)
{
    for (auto& mark : marks_) {
        if (mark->position < position)
            continue;
        if (skipPinned && mark->state == MARKSTATE_PINNED)
            continue;
        mark->position += offset;
    }
}

namespace {

// floor(numerator / denominator) for a positive denominator.
__int128 FloorDiv(__int128 numerator, __int128 denominator)
{
    __int128 q = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0)
        --q;
    return q;
}

} // namespace

void MarkInfoAry::RemapRange(std::int64_t a, std::int64_t b, std::int64_t c)
{
    for (auto& mark : marks_) {
        const std::int64_t d = mark.get()->position;
        if (d < a)
            continue;
        if (d > b) {
            mark->position = d + (c - b);
            continue;
        }
        if (b == a) {
            mark->position = a;
            continue;
        }
        // a + round((c - a) / (b - a) x (d - a)), halves up, in exact integers.
        const __int128 span = b - a;
        const __int128 scaled = static_cast<__int128>(c - a) * (d - a);
        std::int64_t moved = a + static_cast<std::int64_t>(FloorDiv(2 * scaled + span, 2 * span));
        if (c >= a && moved > c)
            moved = c;
        mark->position = moved;
    }
}

void MarkInfoAry::ClearStates()
{
    for (auto& mark : marks_)
        mark->state = MARKSTATE_NORMAL;
}

bool MarkInfoAry::SetName(int index, const std::string& name)
{
    if (!At(index))
        return false;
    marks_[static_cast<std::size_t>(index)]->name = name;
    return true;
}

bool MarkInfoAry::SetType(int index, std::int32_t type)
{
    if (!At(index))
        return false;
    marks_[static_cast<std::size_t>(index)]->type = type;
    return true;
}

bool MarkInfoAry::SetTexts(int index, const char* firstText, const char* secondText)
{
    if (!At(index))
        return false;
    MarkInfo& mark = *marks_[static_cast<std::size_t>(index)];
    mark.firstText = firstText ? firstText : "";
    mark.secondText = secondText ? secondText : "";
    return true;
}

bool MarkInfoAry::SetPicture(int index, const CMarkerImageRef& picture)
{
    if (!At(index))
        return false;
    marks_[static_cast<std::size_t>(index)]->picture.Assign(picture);
    return true;
}

bool MarkInfoAry::GetAt(int index, MarkInfo* out) const
{
    const MarkInfo* mark = At(index);
    if (!mark)
        return false;
    if (out)
        *out = *mark;
    return true;
}

bool MarkInfoAry::GetFirst(MarkInfo* out) const
{
    return GetAt(0, out);
}

bool MarkInfoAry::GetLast(MarkInfo* out, int* index) const
{
    const int last = GetCount() - 1;
    if (!GetAt(last, out))
        return false;
    if (index)
        *index = last;
    return true;
}

bool MarkInfoAry::GetNextAfter(std::int64_t position, MarkInfo* out, int* index) const
{
    const int next = FindInsertIndex(position, false);
    if (!GetAt(next, out))
        return false;
    if (index)
        *index = next;
    return true;
}

bool MarkInfoAry::GetPrevBefore(std::int64_t position, MarkInfo* out, int* index) const
{
    const int prev = FindPrevIndex(position);
    if (!GetAt(prev, out))
        return false;
    if (index)
        *index = prev;
    return true;
}

MarkInfoAry& MarkInfoAry::CopyFrom(const MarkInfoAry& other)
{
    if (&other == this)
        return *this;
    RemoveAll();
    for (const auto& mark : other.marks_)
        Add(mark->position, mark->name, mark->type, mark->state, mark->firstText, mark->secondText, &mark->picture);
    return *this;
}

void MarkInfoAry::CopyRangeRelative(std::int64_t first, std::int64_t last, MarkInfoAry* out) const
{
    if (!out || out == this)
        return;
    out->RemoveAll();
    for (const auto& mark : marks_) {
        if (mark->position < first || mark->position > last)
            continue;
        auto copy = std::make_unique<MarkInfo>(*mark);
        copy->position -= first;
        copy->state = MARKSTATE_COPIED;
        out->marks_.push_back(std::move(copy));
    }
}

void MarkInfoAry::InsertCopied(std::int64_t position, std::int64_t length, const MarkInfoAry& source)
{
    if (length < 0)
        return;
    // Copy first: source may be this array.
    std::vector<MarkInfo> copied;
    for (const auto& mark : source.marks_)
        if (mark->state == MARKSTATE_COPIED)
            copied.push_back(*mark);
    ShiftFrom(position, length, false);
    for (const MarkInfo& mark : copied)
        Add(position + mark.position, mark.name, mark.type, MARKSTATE_NORMAL, mark.firstText, mark.secondText,
            &mark.picture);
}
