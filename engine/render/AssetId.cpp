/*
 * Counts up atomically from 1, so threads cannot draw the same id.
 */
#include "engine/render/AssetId.h"

#include <atomic>

namespace engine {

std::uint64_t nextAssetId() {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1);
}

} // namespace engine
