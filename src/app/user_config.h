#pragma once
// The user's configuration (what the program keeps between runs), as wxConfig.

// Makes wxConfigBase::Get() the program's own settings file, replacing any configuration set
// before: "tarnel-feeder-programmer.conf" in the XDG configuration folder ($XDG_CONFIG_HOME,
// else ~/.config) on Linux, and the file wxFileConfig chooses in the user's application data
// folder (%APPDATA%) on Windows.
void UseUserConfig();
