/*
 * Holds one process-wide record of a write in progress. journalBegin notes the descriptor and
 * size, journalKeep copies old bytes, and journalEnd or undoJournal closes it. There is no
 * nesting: a second journalBegin discards what the first kept.
 */
#include "platform/write_journal.h"

#include <unistd.h>

#include <vector>

namespace qx::platform {

namespace {

struct KeptBytes {
    std::int64_t at = 0;
    std::vector<std::uint8_t> bytes;
};

struct Journal {
    int fd = -1;
    std::int64_t restoreSize = -1;
    std::vector<KeptBytes> kept;
};

Journal& journal() {
    static Journal j;
    return j;
}

}  // namespace

void journalBegin(const File& file, std::int64_t restoreSize) {
    Journal& j = journal();
    j.fd = file.descriptor();
    j.restoreSize = restoreSize;
    j.kept.clear();
}

void journalKeep(std::int64_t at, std::span<const std::uint8_t> before) {
    Journal& j = journal();
    // Outside a begun write the bytes are ignored, so a caller need not ask journalOpen first.
    if (j.fd < 0) return;
    j.kept.push_back(KeptBytes{at, std::vector<std::uint8_t>(before.begin(), before.end())});
}

void journalEnd() {
    Journal& j = journal();
    j.fd = -1;
    j.kept.clear();
}

bool journalOpen() { return journal().fd >= 0; }

void undoJournal() {
    Journal& j = journal();
    if (j.fd < 0) return;
    // The interrupted write's descriptor is still open: the frames that held
    // it were abandoned, not unwound.
    for (const KeptBytes& k : j.kept) {
        std::size_t done = 0;
        while (done < k.bytes.size()) {
            const ssize_t n = ::pwrite(j.fd, k.bytes.data() + done, k.bytes.size() - done,
                                       static_cast<off_t>(k.at + static_cast<std::int64_t>(done)));
            // pwrite may store fewer bytes than asked, hence the loop. An error or zero gives up
            // this block only; the next is still tried.
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }
    // A restoreSize of 0 is a real size and empties the file.
    if (j.restoreSize >= 0) {
        const int r = ::ftruncate(j.fd, static_cast<off_t>(j.restoreSize));
        (void)r;  // nothing more can be done on the way out
    }
    journalEnd();
}

}  // namespace qx::platform
