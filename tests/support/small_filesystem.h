#pragma once
// Real failing file systems for tests of failed writes: a tiny tmpfs that can be filled up or
// made read-only. It is mounted in a mount namespace of the test process's own, so nothing of
// it shows outside the process and nothing stays mounted after it. That needs root on a system
// that allows namespaces; elsewhere mount() says why, and the test skips.
#include <filesystem>
#include <string>

namespace testing_support {

class SmallFilesystem {
public:
    SmallFilesystem() = default;
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    // A tmpfs of `bytes` (whole pages) at `folder`, which is created. False and why.
    bool mount(const std::filesystem::path& folder, size_t bytes, std::string& why);
    // Takes every free byte (a file that grows until the disk is full).
    bool fill(std::string& why);
    // Files already there stay readable; nothing can be written any more.
    bool makeReadOnly(std::string& why);

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace testing_support
