#include "engine/sdl/FontFinder.h"

#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

#if defined(__EMSCRIPTEN__)
}  // namespace

// The page has no fontconfig: it ships its two fonts as files (scripts/web/build.sh puts
// them in the page's file system). The family asked for comes first, the other after it,
// as fontconfig would offer a fallback.
std::vector<FontFile> FindFonts(std::string_view family, std::size_t limit) {
    static const FontFile shipped[] = {
        {"/fonts/wqy-microhei.ttc", 0, "WenQuanYi Micro Hei", false},
        {"/fonts/NotoColorEmoji.ttf", 0, "Noto Color Emoji", false},
    };
    std::vector<FontFile> found;
    for (const FontFile& font : shipped)
        if (SameName(font.family, family)) found.push_back(font), found.back().exact = true;
    for (const FontFile& font : shipped)
        if (!SameName(font.family, family) && found.size() < limit) found.push_back(font);
    return found;
}

}  // namespace Engine
#else

// Reads file, face index and family of one fontconfig pattern; false without a file.
bool Describe(FcPattern* font, std::string_view wanted, FontFile& out) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    out.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
    // A face may carry several family names (an English and a localised one).
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        std::string_view name(reinterpret_cast<const char*>(family));
        if (n == 0) out.family = name;
        if (SameName(name, wanted)) {
            out.family = name;
            out.exact = true;
            break;
        }
    }
    return true;
}

}  // namespace

std::vector<FontFile> FindFonts(std::string_view family, std::size_t limit) {
    std::vector<FontFile> found;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return found;
    std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    auto add = [&](FcPattern* font) {
        FontFile file;
        if (!Describe(font, family, file)) return;
        bool seen = std::any_of(found.begin(), found.end(), [&](const FontFile& f) {
            return f.path == file.path && f.index == file.index;
        });
        if (!seen) found.push_back(std::move(file));
    };

    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        add(match);
        FcPatternDestroy(match);
    }
    if (FcFontSet* offers = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result)) {
        for (int i = 0; i < offers->nfont && found.size() < limit; ++i) add(offers->fonts[i]);
        FcFontSetDestroy(offers);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace Engine
#endif

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes of its own while parsing its configuration files, once per
// process; the sanitizer builds would otherwise fail every program that looks up a font.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
// The report of what was suppressed would only add noise to every sanitizer run.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
