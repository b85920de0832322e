// The drives of the media browser and the folder dialog: which mounted file
// systems count, of what kind, under which name.
#include "shell/Volumes.h"

#include <gtest/gtest.h>

namespace {

std::string LabelOf(const std::string& device)
{
    return device == "/dev/sdb1" ? "Data" : device == "/dev/sr0" ? "AUDIO CD" : "";
}

TEST(Volumes, DisksMediaDiscsAndSharesCountAndTheSystemsOwnMountsDoNot)
{
    const std::string mounts = "proc /proc proc rw 0 0\n"
                               "sysfs /sys sysfs rw 0 0\n"
                               "/dev/sda2 / ext4 rw 0 0\n"
                               "/dev/sda1 /boot/efi vfat rw 0 0\n"
                               "tmpfs /run tmpfs rw 0 0\n"
                               "/dev/sdb1 /mnt/data ext4 rw 0 0\n"
                               "/dev/sdc1 /media/me/MY\\040STICK vfat rw 0 0\n"
                               "/dev/sr0 /run/media/me/AUDIO_CD iso9660 ro 0 0\n"
                               "server:/music /net/music nfs4 rw 0 0\n"
                               "cgroup /sys/fs/cgroup/cpu cgroup rw 0 0\n"
                               "overlay /var/lib/docker/x overlay rw 0 0\n";
    const std::vector<Volume> volumes = ParseVolumes(mounts, LabelOf);
    ASSERT_EQ(volumes.size(), 5u);
    const struct {
        const char* mountPoint;
        const char* label;
        VolumeKind kind;
    } expected[] = {
        {"/", "", VolumeKind::Fixed},
        {"/mnt/data", "Data", VolumeKind::Fixed},
        {"/media/me/MY STICK", "MY STICK", VolumeKind::Removable},
        {"/run/media/me/AUDIO_CD", "AUDIO CD", VolumeKind::Cd},
        {"/net/music", "", VolumeKind::Network},
    };
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        EXPECT_EQ(volumes[i].mountPoint, expected[i].mountPoint);
        EXPECT_EQ(volumes[i].label, expected[i].label) << expected[i].mountPoint;
        EXPECT_EQ(volumes[i].kind, expected[i].kind) << expected[i].mountPoint;
    }
}

TEST(Volumes, AMountOverAnotherOneReplacesIt)
{
    const std::vector<Volume> volumes =
        ParseVolumes("/dev/sda2 / ext4 rw 0 0\noverlay / overlay rw 0 0\n", nullptr);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].mountPoint, "/");
}

TEST(Volumes, TheRootFileSystemIsAlwaysThere)
{
    const std::vector<Volume> volumes = MountedVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_TRUE(std::any_of(volumes.begin(), volumes.end(), [](const Volume& v) { return v.mountPoint == "/"; }));
}

} // namespace
