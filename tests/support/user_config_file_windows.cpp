#include "support/user_config_file.h"

#include <wx/fileconf.h>

std::string UserConfigFile(const std::string&) {
    return wxFileConfig::GetLocalFileName("tarnel-feeder-programmer").utf8_string();
}
