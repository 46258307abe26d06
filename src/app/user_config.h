#pragma once
// The user's configuration (what the program keeps between runs), as wxConfig.

// Makes wxConfigBase::Get() the file "tarnel-feeder-programmer.conf" in the XDG configuration
// folder ($XDG_CONFIG_HOME, else ~/.config), replacing any configuration set before.
void UseUserConfig();
