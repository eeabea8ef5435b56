#pragma once

#include <string>

namespace orv {

// Where an Orvane program keeps and finds its files, the same for the window,
// the headless session and the server.
// Invariants: every folder answer ends with '/' or is empty; nothing here
// makes a folder. An installed copy lays out as
//   <prefix>/bin/<program>
//   <prefix>/share/orvane/...      its read-only files (resources, art, content)
// and keeps what it writes in the user's data folder, never beside itself.

// The user's data folder: $ORV_WRITABLE_PATH when set (tests), else
// $XDG_DATA_HOME/orvane/ when that is absolute, else ~/.local/share/orvane/
// (from $HOME, or the password entry), else /tmp/orvane-<uid>/.
std::string userDataFolder();

// The folder of the running program; empty when the system does not say.
std::string executableFolder();

// <program folder>/../share/orvane/ when it exists (the program runs from an
// installed copy), empty otherwise.
std::string installedDataFolder();

// `relative` under the installed data folder when the program runs from an
// installed copy that has it, else `buildPath` (where the build tree keeps
// it). Programs resolve every compiled-in folder through here, so that an
// installed copy never reads the build tree.
std::string installedOrBuildPath(const std::string& relative, const std::string& buildPath);

}  // namespace orv
