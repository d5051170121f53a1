/*
 * Resolves a name with diskPath() and sorts what stat() finds into kinds; an empty path or any
 * failing stat() counts as Missing.
 */
#include "platform/file_kind.h"

#include <sys/stat.h>

#include "platform/disk_path.h"

namespace qx::platform {

FileKind fileKind(const std::string& name) {
    const std::string path = diskPath(name);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return FileKind::Missing;
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    if (S_ISDIR(st.st_mode)) return FileKind::Directory;
    return FileKind::Other;
}

}  // namespace qx::platform
