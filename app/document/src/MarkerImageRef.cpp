#include "document/MarkerImageRef.h"

void CMarkerImageRef::SetBytes(const void* bytes, std::size_t size)
{
    if (!bytes || size == 0) {
        block_.reset();
        return;
    }
    const auto* first = static_cast<const unsigned char*>(bytes);
    block_ = std::make_shared<const std::vector<unsigned char>>(first, first + size);
}

const unsigned char* CMarkerImageRef::GetData(std::size_t* size) const
{
    if (size)
        *size = block_ ? block_->size() : 0;
    return block_ ? block_->data() : nullptr;
}
