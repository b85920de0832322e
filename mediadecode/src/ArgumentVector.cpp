#include "ArgumentVector.h"

char** ArgumentVector::argv()
{
    pointers_.clear();
    for (auto& item : items_)
        pointers_.push_back(item.data());
    pointers_.push_back(nullptr);
    return pointers_.data();
}
