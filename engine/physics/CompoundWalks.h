#pragma once
// Our compound walks, registered with a dispatcher for every pair with a compound on either side.
#include "engine/physics/CompoundCompoundAlgorithm.h"
#include "engine/physics/CompoundPairAlgorithm.h"

class btCollisionDispatcher;

namespace engine::detail {

class CompoundWalks {
public:
    // The dispatcher keeps pointers to the walks: they must outlive its use.
    void registerWith(btCollisionDispatcher& dispatcher);

private:
    CompoundPairAlgorithm::CreateFunc m_pairs{false};
    CompoundPairAlgorithm::CreateFunc m_swappedPairs{true};
    CompoundCompoundAlgorithm::CreateFunc m_compounds;
};

} // namespace engine::detail
