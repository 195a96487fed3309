// Placeholder entry point until the frame loop lands.
#include "engine/core/Log.h"

int main() {
    engine::log::info("Bumpball");
    return 0;
}
