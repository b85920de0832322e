// The per-user folder for what running instances share: the single-instance
// lock, the hand-over endpoint and the hand-over mapping. Only the user can
// reach it, so only the user's own processes can take part.
#pragma once

#include <string>

// $XDG_RUNTIME_DIR when it is a folder of ours with mode 0700, else
// "QuorlenAce-runtime-<host>" in the user's cache folder ($XDG_CACHE_HOME,
// else ~/.cache), made with mode 0700 in a cache folder of ours that only we
// can write in. Empty when none is to be had: a folder of that name that is
// a link, is not ours or is open to others is never used.
std::string PrivateRuntimeFolder();

// The file is a regular file of ours, not reached through a link.
bool IsOwnRegularFile(int fd);
