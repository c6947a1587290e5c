#pragma once

// A hidden folder of our own beside a file, for a library that must write through a file name
// of its own before the result is put in place: only we can read it, and it goes with all it
// holds when this object does. On POSIX systems the folder is locked while this object lives,
// so that a folder of ours that no running program holds is known for a killed write's
// leftover: making one removes such leftovers beside it first. One with nothing in it may be a
// folder just made and not locked yet; it goes only once it is kUnheldEmptyWorkFolderAge old.

#include <chrono>
#include <string>

inline constexpr char kWorkFolderPrefix[] = ".korlavo-work-";
inline constexpr auto kUnheldEmptyWorkFolderAge = std::chrono::hours(1);

class PrivateFolder {
public:
    // Made in the folder of `besidePath`; Error() tells why not.
    explicit PrivateFolder(const std::string &besidePath);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    bool Made() const { return !m_path.empty(); }
    int Error() const { return m_error; } // the system's errno when not made
    const std::string &Path() const { return m_path; }

private:
    std::string m_path;
    int m_error = 0;
    int m_lock = -1; // the folder itself, open and locked where the system has locks
};
