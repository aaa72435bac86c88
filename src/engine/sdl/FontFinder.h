#pragma once
// Finds font files by family name through fontconfig, the way the desktop does.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct FontFile {
    std::string path;
    int index = 0;       // face inside a collection (.ttc)
    std::string family;  // the family fontconfig says the face belongs to
    bool exact = false;  // true when that family is the one asked for
};

// Faces for `family`, best first: fontconfig's match, then its other offers in order of
// preference (at most `limit`). Empty only when fontconfig knows no font at all.
std::vector<FontFile> FindFonts(std::string_view family, std::size_t limit = 8);

}  // namespace Engine
