#pragma once
// A fresh folder of the test's own under the system's temporary folder, removed with everything in it at the end of
// the test. Its name is made by mkdtemp, never from the test's name, the process id or the test seed: two runs of the
// tests at once (two build trees on one machine) never share a folder, and no run removes what another has made.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

class TempDir {
public:
    // `prefix` begins the folder's name, so that a leftover folder tells which tests made it.
    explicit TempDir(const std::string& prefix = "bt-test") {
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        if (ec) {
            ADD_FAILURE() << "no temporary folder: " << ec.message();
            return;
        }
        std::string pattern = (temp / (prefix + "-XXXXXX")).string();
        if (char* made = ::mkdtemp(pattern.data())) {
            path_ = made;
        } else {
            const int error = errno;
            ADD_FAILURE() << "cannot make a folder " << pattern << ": " << std::strerror(error);
        }
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
