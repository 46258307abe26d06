#pragma once
// The program panel for a catalog device: the Simple or the Advanced panel.

#include <string>

class ProgramHost;
class ProgramPanel;
class wxWindow;

// A new program panel of the catalog device named device_name, child of parent, showing
// host's document (or, without a host, a document of its own); the catalog's current device
// becomes that device. Null, with nothing selected in the catalog, when the catalog knows no
// such device, or null when it has no panel of the device's type.
ProgramPanel* NewProgramPanel(wxWindow* parent, ProgramHost* host, const std::string& device_name);
