#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Objects of one type kept in chunks of contiguous storage and reused through a free list.
// Thousands of objects made one after another lie side by side, away from whatever else is
// allocated between them, so a pass over all of them touches few pages; freeing one returns
// its slot, not memory, and never allocates: the free slots hold the list themselves. Addresses
// are stable. Every object must be released before the pool is destroyed (an owning Ptr does it).
template <class T, std::size_t PerChunk = 64>
class ChunkPool {
public:
    ChunkPool() = default;
    ChunkPool(const ChunkPool&) = delete;
    ChunkPool& operator=(const ChunkPool&) = delete;

    template <class... Args>
    T& Make(Args&&... args)
    {
        if (!m_free)
            Grow();
        FreeSlot* slot = m_free;
        FreeSlot* next = slot->next;
        try {
            T* object = std::construct_at(reinterpret_cast<T*>(slot), std::forward<Args>(args)...);
            m_free = next;
            return *object;
        } catch (...) {
            std::construct_at(slot, next);  // the slot stays free
            throw;
        }
    }

    void Release(T& object)
    {
        std::destroy_at(&object);
        m_free = std::construct_at(reinterpret_cast<FreeSlot*>(&object), m_free);
    }

    // Releases an object into its pool: for owners that hold them as unique_ptr.
    class Deleter {
    public:
        Deleter() = default;
        explicit Deleter(ChunkPool& pool) : m_pool(&pool) {}
        void operator()(T* object) const { m_pool->Release(*object); }

    private:
        ChunkPool* m_pool = nullptr;
    };
    using Ptr = std::unique_ptr<T, Deleter>;

    // Make, owned: the pool must outlive the pointer.
    template <class... Args>
    Ptr MakeOwned(Args&&... args)
    {
        return Ptr(&Make(std::forward<Args>(args)...), Deleter(*this));
    }

    std::size_t Capacity() const { return m_chunks.size() * PerChunk; }

private:
    struct FreeSlot {
        // A constructor, not an aggregate: the browser build's std::construct_at cannot brace-initialise.
        explicit FreeSlot(FreeSlot* following) : next(following) {}
        FreeSlot* next;
    };
    // Big enough for either, and a multiple of both alignments.
    static constexpr std::size_t kSlot =
        (std::max(sizeof(T), sizeof(FreeSlot)) + alignof(FreeSlot) - 1) / alignof(FreeSlot) * alignof(FreeSlot);
    struct Chunk {
        alignas(T) alignas(FreeSlot) std::byte bytes[kSlot * PerChunk];
    };

    void Grow()
    {
        // Left uninitialised, as make_unique_for_overwrite would (the browser build's standard
        // library lacks it): the pool is the chunk's owner.
        Chunk& chunk = *m_chunks.emplace_back(std::unique_ptr<Chunk>(new Chunk));
        // Handed out from the chunk's start: objects made in a row lie in address order.
        for (std::size_t i = PerChunk; i-- > 0;)
            m_free = std::construct_at(reinterpret_cast<FreeSlot*>(chunk.bytes + i * kSlot), m_free);
    }

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    FreeSlot* m_free = nullptr;
};

} // namespace engine
