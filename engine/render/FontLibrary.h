#pragma once
// Finds the game's fonts among the installed ones. Comfortaa (Debian package fonts-comfortaa) is
// the game's face; DejaVu Sans (fonts-dejavu-core) stands in when it is missing. Family names:
// "Comfortaa", "Comfortaa-Bold", "Comfortaa-Light", "DejaVuSans", "DejaVuSans-Bold".
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontFace;

class FontLibrary {
public:
    // The face for a family name, falling back as above. nullptr when no font file can be found;
    // the error line (once) names the packages to install.
    static std::shared_ptr<const FontFace> face(const std::string& family);
    // Folders searched, in order: $BUMPBALL_FONT_DIR if set, then the system font folders.
    static std::vector<std::string> searchFolders();
    // Tests: forget faces found so far and search again.
    static void reset();
};

} // namespace engine
