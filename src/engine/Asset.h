#pragma once
// Assets are named objects of the content pack, loaded at start-up and alive for the
// whole run; everything else refers to them by plain pointer.

#include <string>

namespace Engine {

class Asset {
public:
    explicit Asset(std::string name = {}) : name(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    std::string name;
};

// A UTF-8 text of the content (dialog scripts, the item-match table, quiz texts).
class TextAsset : public Asset {
public:
    static constexpr std::string_view kTypeName = "TextAsset";
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), text(std::move(text)) {}
    std::string text;
};

}  // namespace Engine
