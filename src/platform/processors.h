// How many processors this program may run on.
#pragma once

namespace qx::platform {

// The processors the program's affinity allows (a container or `taskset`
// may allow fewer than the machine has); at least 1.
unsigned usableProcessors();

}  // namespace qx::platform
