#include "engine/Backend.h"

namespace Engine {
namespace {

// Deterministic metrics for when no renderer is installed: wide characters (CJK,
// full-width punctuation, emoji) take one em, everything else half an em.
class BuiltInMetrics : public TextMetrics {
public:
    float Advance(char32_t c, int fontSize) override {
        bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                    (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF);
        return wide ? float(fontSize) : fontSize * 0.5f;
    }
    float LineHeight(int fontSize) override { return fontSize * 1.25f; }
    float Ascent(int fontSize) override { return fontSize * 0.95f; }
};

}  // namespace

TextMetrics& Platform::Metrics() {
    static BuiltInMetrics builtIn;
    if (renderer_) return *renderer_;
    return builtIn;
}

}  // namespace Engine
