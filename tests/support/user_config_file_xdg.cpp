/*
 * Places the settings file directly under the given config folder.
 */
#include "support/user_config_file.h"

std::string UserConfigFile(const std::string& config_home) {
    return config_home + "/tarnel-feeder-programmer.conf";
}
