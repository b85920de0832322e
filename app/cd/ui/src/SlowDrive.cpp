#include "cdui/SlowDrive.h"

#include "win32/mount_table.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

bool Contains(const std::string& mountPoint, const std::string& path)
{
    if (mountPoint == "/")
        return true;
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

SlowDrive KindOf(const std::string& type)
{
    static const std::set<std::string> network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs",
                                                  "9p", "ceph", "glusterfs", "fuse.sshfs", "davfs", "fuse.davfs2"};
    if (network.count(type) != 0)
        return SlowDrive::Network;
    if (type == "iso9660" || type == "udf")
        return SlowDrive::CdRom;
    return SlowDrive::None;
}

} // namespace

SlowDrive SlowDriveOf(const std::string& path, const std::string& mountInfo)
{
    std::istringstream lines(mountInfo);
    std::string line;
    std::size_t best = 0;
    SlowDrive kind = SlowDrive::None;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        if (!(fields >> id >> parent >> device >> root >> mountPoint))
            continue;
        const std::size_t separator = line.find(" - ");
        if (separator == std::string::npos)
            continue;
        std::istringstream tail(line.substr(separator + 3));
        std::string type;
        if (!(tail >> type))
            continue;
        mountPoint = UnescapeMountField(mountPoint);
        // Later mounts over the same point hide earlier ones.
        if (Contains(mountPoint, path) && mountPoint.size() >= best) {
            best = mountPoint.size();
            kind = KindOf(type);
        }
    }
    return kind;
}

SlowDrive SlowDriveOf(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    return SlowDriveOf(error ? path : real.string(), text.str());
}
