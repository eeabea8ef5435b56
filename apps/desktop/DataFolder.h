#pragma once

#include <string>

// Where the window keeps its data: the settings store and downloads under
// "client/", the embedded game server's database under "server/".
namespace data_folder {

// The user's data folder (orv::userDataFolder) without its trailing
// separator.
std::string userDataDirectory();

// A fresh folder under the system's temporary folder, for one driven run.
// Empty when it cannot be made.
std::string makeFreshDirectory();

}  // namespace data_folder
