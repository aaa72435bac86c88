/*
 * Rewrites pieces of dialog text: one function puts the player's name in, the other separates an
 * answer's picture from its words.
 */
#include "core/LineWords.h"

namespace System {

std::string FillInName(std::string_view line, std::string_view name) {
    if (name.empty()) name = kDefaultName;
    std::string out;
    out.reserve(line.size());
    for (std::size_t start = 0;;) {
        const std::size_t at = line.find(kNamePlaceholder, start);
        if (at == std::string_view::npos) {
            out.append(line.substr(start));
            return out;
        }
        out.append(line.substr(start, at - start)).append(name);
        // Resumes behind the placeholder in the source line, so a name that itself contains the
        // placeholder is not expanded again.
        start = at + kNamePlaceholder.size();
    }
}

AnswerWords SplitAnswer(std::string_view field) {
    static constexpr std::string_view kOpen = "{图=";
    AnswerWords words;
    const std::size_t at = field.find(kOpen);
    const std::size_t end = at == std::string_view::npos ? at : field.find('}', at);
    if (end == std::string_view::npos) {
        words.text = std::string(field);
        return words;
    }
    // For "A{图=x}B" in UTF-8, at is 1, kOpen takes 5 bytes and end is 7: the picture is "x" and
    // the text "AB".
    words.picture = std::string(field.substr(at + kOpen.size(), end - at - kOpen.size()));
    words.text = std::string(field.substr(0, at)) + std::string(field.substr(end + 1));
    return words;
}

}  // namespace System
