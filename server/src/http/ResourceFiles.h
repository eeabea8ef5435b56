#pragma once

// ResourceFiles: the resource archives served under /resources/, read from one folder.

#include <string>

namespace gameserver {

// Files of one folder (and its subfolders) by the name a URL gives. A name
// never leaves the folder: empty, "." and ".." parts and backslashes are
// refused, and only regular files are read.
namespace ResourceFiles {

bool usableFolder(const std::string& folder);
// The whole file into `contents`; false when the name is refused or no such
// file can be read.
bool read(const std::string& folder, const std::string& name, std::string& contents);
std::string contentType(const std::string& name);

}  // namespace ResourceFiles

}  // namespace gameserver
