#pragma once

#include <cstddef>
#include <new>
#include <vector>

// GCC says it builds for the address sanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ADDRESS_SANITIZER 1
#endif
#endif

namespace engine {

// An allocator that keeps the blocks given back and hands them out again, the last one first: objects made
// and let go every frame take no trip through the heap, and the block they get is the one most likely still
// in the cache. Blocks of one type are kept for the life of the program, for the engine's thread only.
// Under the address sanitizer every block goes back to the heap, so that a read after a free is caught.
template <class T>
class KeptBlocks {
public:
    using value_type = T;

    KeptBlocks() = default;
    template <class U>
    KeptBlocks(const KeptBlocks<U>&) {}

    T* allocate(size_t count) {
#if !defined(ENGINE_ADDRESS_SANITIZER)
        std::vector<void*>& kept = blocks();
        if (count == 1 && !kept.empty()) {
            void* block = kept.back();
            kept.pop_back();
            return static_cast<T*>(block);
        }
        // Room for every block there is, so that giving one back never allocates.
        if (count == 1) kept.reserve(++made());
#endif
        return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t{alignof(T)}));
    }
    void deallocate(T* block, [[maybe_unused]] size_t count) {
#if !defined(ENGINE_ADDRESS_SANITIZER)
        if (count == 1) {
            blocks().push_back(block);
            return;
        }
#endif
        ::operator delete(block, std::align_val_t{alignof(T)});
    }

    template <class U>
    bool operator==(const KeptBlocks<U>&) const {
        return true;
    }

private:
    // Never destroyed: a block may come back while the program ends.
    static std::vector<void*>& blocks() {
        static auto* kept = new std::vector<void*>;
        return *kept;
    }
    static size_t& made() {
        static size_t count = 0;
        return count;
    }
};

}  // namespace engine
