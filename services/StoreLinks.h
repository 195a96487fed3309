#pragma once
// The store pages the badges link to, kept as product data in "StoreLinks.json" of the assets.
// Entries are empty until the game has store pages; an empty entry means no link.
#include <array>
#include <string>

class StoreLinks {
public:
    static constexpr const char* ASSET_PATH = "StoreLinks.json";
    // Badge order: the iOS App Store page, the Google Play page, the Amazon store.
    static constexpr std::array<const char*, 3> KEYS{"appStore", "googlePlay", "amazonStore"};

    // The link for a badge, or empty (also for an index past the last store).
    static std::string linkFor(int _index);
    static void resetForNewRun();
};
