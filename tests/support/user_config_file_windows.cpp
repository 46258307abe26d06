/*
 * Gives the Windows settings file path, ignoring the passed-in folder.
 */
#include "support/user_config_file.h"

#include "app/user_config.h"

std::string UserConfigFile(const std::string&) { return UserConfigPath().utf8_string(); }
