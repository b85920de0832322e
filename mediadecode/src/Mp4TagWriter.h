// Writes MP4_META into an MP4-family file: a new item list inside the movie
// atom, the movie atom put before the media data by the rewriter. The work is
// done on a copy in the file's folder that replaces the file only when every
// step succeeded; items the record cannot carry (cover art, free-form items)
// are kept.
#pragma once

#include "MediaDecode/MediaDecode.h"
#include "TagItemList.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

using ByteVector = std::vector<unsigned char>;

// The record's items as the writer names them.
TagItemList TagItemsFromMeta(const MP4_META& meta);
// The "ilst" payload for the items.
ByteVector BuildIlst(const TagItemList& items);
// The old movie payload with the item list replaced, or a new udta/meta
// added; item atoms of the old list that the record cannot carry follow the
// new items. Empty when the old payload's atoms do not fit together.
std::optional<ByteVector> BuildMoovPayload(const ByteVector& oldPayload, const TagItemList& items);
// The in-place step on an open file: false when the file has no movie atom
// or a write failed.
bool UpdateMp4Tags(std::FILE* file, const TagItemList& items);
// 0 on success, -1 when the file cannot be opened, is no MP4 file or a step failed.
int WriteMp4Tags(const char* path, const MP4_META& meta);
