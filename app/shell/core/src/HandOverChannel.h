// The pieces both sides of the hand-over share: the endpoint socket and the
// mapping file in the private runtime folder, and the one-byte messages.
#pragma once

#include <string>

namespace handover {

constexpr char kBringToFront = 'F';
constexpr char kCommand = 'C';
constexpr char kDone = 'K';

// The endpoint's path in the runtime folder.
std::string EndpointPath(const std::string& folder);
// A connected (not blocking) or listening stream socket on the endpoint, or -1.
int ConnectEndpoint(const std::string& folder);
int ListenEndpoint(const std::string& folder);
// The peer of a connected socket runs as this user.
bool PeerIsSameUser(int socket);

// The mapping's 520 bytes, or null. Writing creates the file when missing.
struct MappedView {
    int fd = -1;
    char* bytes = nullptr;
};
MappedView MapForWriting(const std::string& folder);
MappedView MapForReading(const std::string& folder);
void Unmap(MappedView& view);

} // namespace handover
