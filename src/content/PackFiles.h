#pragma once
// File access confined to one content pack: every path an author writes is taken
// relative to the pack's folder and may not leave it (no absolute paths, no "..",
// no symbolic links that point outside).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Content {

class PackFiles {
  public:
    // `root` must exist; it is made canonical.
    explicit PackFiles(const std::filesystem::path& root);

    const std::filesystem::path& Root() const { return root_; }
    // The file at `relative` inside the pack, or nothing (with `reason` set) when the
    // path is absolute, leaves the pack, or does not exist.
    std::optional<std::filesystem::path> Resolve(const std::string& relative,
                                                 std::string& reason) const;
    // Every regular file under `folder` (relative) whose name ends in `extension`,
    // as paths relative to the pack, sorted so loading order never depends on the disk.
    std::vector<std::string> List(const std::string& folder, const std::string& extension) const;
    // The bytes of `file` when it is no bigger than its kind may be (kJsonLimit for
    // ".json", kTextLimit for ".txt", kOtherLimit for the rest); otherwise nothing, with
    // the reason in `reason` when it is given.
    std::optional<std::string> Read(const std::filesystem::path& file,
                                    std::string* reason = nullptr) const;

    // Size limits: a record or scene file, a script or text, anything else.
    static constexpr std::size_t kJsonLimit = 8u << 20;
    static constexpr std::size_t kTextLimit = 1u << 20;
    static constexpr std::size_t kOtherLimit = 64u << 20;

  private:
    std::filesystem::path root_;
};

}  // namespace Content
