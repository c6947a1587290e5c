#pragma once

// A hidden folder of our own beside a file, for a library that must write through a file name
// of its own before the result is put in place: only we can read it, and it goes with all it
// holds when this object does.

#include <string>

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
};
