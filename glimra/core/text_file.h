#pragma once
// A text file written as the run-time library writes them: created (or emptied) first, written piece
// by piece in the ANSI code page, then closed. A failure to create, write or close it throws
// RuntimeStop, which ends the handler that was running.

#include <filesystem>
#include <string_view>

namespace glimra {

class TextFile {
public:
    // An existing file is found without regard to letter case; a new one gets the name as given.
    explicit TextFile(const std::filesystem::path& file);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void text(std::string_view utf8);  // as it stands
    void line(std::string_view utf8);  // followed by CR LF
    void close();

private:
    int descriptor_ = -1;
};

}  // namespace glimra
