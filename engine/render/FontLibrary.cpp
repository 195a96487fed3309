/*
 * Finds an installed font file for a family name and caches the opened face. A request goes from
 * the cache to the candidate table, then through the search folders until FontFace::open succeeds.
 * The outcome is stored under the requested name, even when it is a failure. The cache has no
 * lock, so calls must not overlap between threads.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/FontFace.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace engine {

namespace {
// The family is the name given to the opened face, so a fallback reports its own name and not the
// requested one.
struct Known {
    const char* family;
    const char* file;
};
// Every family asks for its own file first, then the fallbacks in order.
const std::map<std::string, std::vector<Known>>& candidates() {
    static const std::map<std::string, std::vector<Known>> table = {
        {"Comfortaa",
         {{"Comfortaa", "comfortaa/Comfortaa-Regular.ttf"}, {"DejaVuSans", "dejavu/DejaVuSans.ttf"}}},
        {"Comfortaa-Bold",
         {{"Comfortaa-Bold", "comfortaa/Comfortaa-Bold.ttf"}, {"DejaVuSans-Bold", "dejavu/DejaVuSans-Bold.ttf"},
          {"DejaVuSans", "dejavu/DejaVuSans.ttf"}}},
        {"Comfortaa-Light",
         {{"Comfortaa-Light", "comfortaa/Comfortaa-Light.ttf"}, {"Comfortaa", "comfortaa/Comfortaa-Regular.ttf"},
          {"DejaVuSans", "dejavu/DejaVuSans.ttf"}}},
        {"DejaVuSans", {{"DejaVuSans", "dejavu/DejaVuSans.ttf"}, {"Comfortaa", "comfortaa/Comfortaa-Regular.ttf"}}},
        {"DejaVuSans-Bold",
         {{"DejaVuSans-Bold", "dejavu/DejaVuSans-Bold.ttf"}, {"DejaVuSans", "dejavu/DejaVuSans.ttf"}}},
    };
    return table;
}

struct Cache {
    std::map<std::string, std::shared_ptr<const FontFace>> byFamily;
    bool reportedMissing = false;
};
Cache& cache() {
    static Cache c;
    return c;
}
} // namespace

std::vector<std::string> FontLibrary::searchFolders() {
    std::vector<std::string> folders;
    if (const char* env = std::getenv("BUMPBALL_FONT_DIR"); env != nullptr && *env != '\0') {
        folders.emplace_back(env);
        return folders; // an explicit folder replaces the system ones (tests rely on it)
    }
    folders.emplace_back("/usr/share/fonts/truetype");
    folders.emplace_back("/usr/local/share/fonts/truetype");
    return folders;
}

std::shared_ptr<const FontFace> FontLibrary::face(const std::string& family) {
    Cache& c = cache();
    // A stored nullptr is a hit as well: a family that was not found is not searched for again
    // until reset.
    if (auto it = c.byFamily.find(family); it != c.byFamily.end()) {
        return it->second;
    }
    const auto& table = candidates();
    auto entry = table.find(family);
    if (entry == table.end()) {
        log::warning("Unknown font family '" + family + "', using Comfortaa");
        entry = table.find("Comfortaa");
    }
    std::shared_ptr<const FontFace> found;
    // Files form the outer loop, so a family's own file in the last folder still beats a fallback
    // in the first.
    for (const Known& k : entry->second) {
        for (const std::string& folder : searchFolders()) {
            const std::filesystem::path path = std::filesystem::path(folder) / k.file;
            // With an error code, a missing or unreadable folder counts as no file instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) {
                found = FontFace::open(path.string(), k.family);
                if (found) {
                    break;
                }
            }
        }
        if (found) {
            break;
        }
    }
    // The flag covers all families, so several failed lookups give one error line.
    if (!found && !c.reportedMissing) {
        c.reportedMissing = true;
        log::error("No font found for text: install the Debian package fonts-comfortaa (or fonts-dejavu-core "
                   "as the fallback)");
    }
    // A fallback whose name begins the requested one passes without a message: Comfortaa for
    // Comfortaa-Light is silent, while DejaVuSans for Comfortaa is logged.
    if (found && found->family() != family && family.rfind(found->family(), 0) != 0) {
        log::info("Font " + family + " not installed, using " + found->family());
    }
    c.byFamily[family] = found;
    return found;
}

// Faces already handed out stay alive through their shared pointers. Later lookups search the disk
// again, so a changed BUMPBALL_FONT_DIR takes effect, and a missing font can be reported once
// more.
void FontLibrary::reset() { cache() = Cache{}; }

} // namespace engine
