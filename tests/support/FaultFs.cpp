#include "support/FaultFs.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace radovaru::test {

FaultFs::FaultFs(Kind kind, void (*prepare)(const std::string& folder))
{
    char tmpl[] = "/tmp/radovaru-faultfs-XXXXXX";
    if (!mkdtemp(tmpl)) {
        reason_ = "cannot make a temporary folder";
        return;
    }
    folder_ = std::string(tmpl) + "/";
    if (geteuid() != 0) {
        reason_ = "mounting a tmpfs needs root";
        return;
    }
    if (mount("tmpfs", tmpl, "tmpfs", 0, "size=256k") != 0) {
        reason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
    if (prepare)
        prepare(folder_);
    if (kind == Kind::Full) {
        // Fill every free block.
        std::ofstream fill(folder_ + "filler", std::ios::binary);
        std::string block(4096, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())))
            fill.flush();
        if (FILE* f = std::fopen((folder_ + "filler").c_str(), "ab")) {
            while (std::fputc('x', f) != EOF && std::fflush(f) == 0) {}
            std::fclose(f);
        }
    } else if (mount("tmpfs", tmpl, "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        reason_ = std::string("cannot remount read-only: ") + std::strerror(errno);
    }
}

FaultFs::~FaultFs()
{
    if (mounted_)
        umount2(folder_.c_str(), MNT_DETACH);
    if (!folder_.empty())
        rmdir(folder_.c_str());
}

} // namespace radovaru::test
