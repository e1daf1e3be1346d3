#pragma once
// A whole file read as bytes, for the commands that take a slip from a file.

#include <optional>
#include <string>

namespace quirenza::cli {

// Nothing when the file cannot be opened or read.
std::optional<std::string> leggi_file(const std::string& percorso);

}  // namespace quirenza::cli
