#pragma once
// How the process's heap gives memory back. The C library's allocator by default raises the size from which it
// maps large blocks apart each time such a block is freed, so after the first atlas is let go every later atlas,
// scaled copy and decoded image lands in the heap proper, where freeing it seldom gives anything back: the resident
// size only grows. A fixed, low threshold keeps every large block in its own mapping, returned to the system the
// moment it is freed.
#include <cstddef>

namespace engine {

class HeapPolicy {
public:
    // Blocks of this size or more are mapped apart.
    static constexpr std::size_t kLargeBlock = 64 * 1024;
    // Applies the policy (once is enough; again is harmless). False where the C library has no such setting.
    static bool Apply();
};

} // namespace engine
