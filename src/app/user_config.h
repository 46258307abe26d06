#pragma once
// The user's configuration (what the program keeps between runs), as wxConfig.

#include <wx/fileconf.h>

#include <cstddef>
#include <string>

// Settings held in memory and written to their file only by Flush, in one step. Reading and
// writing never log, ask or block: a settings file that cannot be read costs its content, one
// that cannot be written costs only what would have been kept; the settings stay for the
// session either way.
class UserConfig : public wxFileConfig {
public:
    // Bounds what is read: the settings file holds a handful of lines.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    // Takes the settings from the file at path (the system's form, see SystemPath). Only lines
    // of the form "[Group]" and "key=value" whose names are letters, digits and "_" and whose
    // values are well-formed UTF-8 text are taken; everything else in the file is left out. A
    // file that is not a regular file or is larger than kMaxFileBytes gives no settings.
    explicit UserConfig(const std::string& path);

    // Replaces the settings file with the settings; false (and nothing said) when it could not
    // be written. A folder, pipe or device in its place is left as it is.
    bool Flush(bool current_only = false) override;

private:
    void Take(const std::string& text);

    std::string path;
};

// Where the settings file is kept, its folder made if it was missing (a fresh account): on
// Linux "tarnel-feeder-programmer.conf" in the XDG configuration folder ($XDG_CONFIG_HOME, else
// ~/.config); on Windows "settings.ini" in a folder of the program's own in the user's roaming
// application data, "%APPDATA%\Tarnel Feeder Programmer", where a settings file that an
// earlier version kept directly in %APPDATA% ("tarnel-feeder-programmer.ini") is moved once.
// Nothing is said when the folder cannot be made or the old file cannot be moved: the program
// then works without the settings it would have kept.
wxString UserConfigPath();

// Makes wxConfigBase::Get() the program's own settings (a UserConfig on the file that
// UserConfigPath names), replacing any configuration set before.
void UseUserConfig();
