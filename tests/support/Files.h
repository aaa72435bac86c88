#pragma once
// Test support: reading what the program wrote (logs, saves, screenshots).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The whole file, byte for byte; empty when it cannot be read.
inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of `text`, without their line feeds.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
