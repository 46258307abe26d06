#pragma once
// Where the program keeps its settings (UseUserConfig), as the window tests see it.

#include <string>

// The settings file of a test that has pointed XDG_CONFIG_HOME at config_home. MSW does not
// follow that variable: there it is the file in the program's folder in the user's roaming AppData.
std::string UserConfigFile(const std::string& config_home);
