// The names Windows keeps for its devices, checked on every platform: the rule is text only.
#include "files/windows_names.h"

#include <gtest/gtest.h>

#include <string>

TEST(WindowsDeviceName, DeviceNamesWithAndWithoutExtensionsAndOtherNames) {
    struct Case {
        std::string name;
        bool device;
    };
    const Case cases[] = {
        {"con", true},         {"CON", true},          {"Con.qvl", true},      {"nul", true},
        {"nul.txt", true},     {"NUL.tar.gz", true},   {"prn.qvl", true},      {"aux", true},
        {"com1", true},        {"COM9.qvl", true},     {"com0", true},         {"lpt1", true},
        {"Lpt9.QVL", true},    {"lpt0.qvl", true},     {"con .qvl", true},     {"nul  ", true},
        {"conin$", true},      {"CONOUT$.qvl", true},  {"com\xC2\xB9.qvl", true}, {"LPT\xC2\xB3", true},
        // Names that only start like one, or hold one elsewhere, are files' names.
        {"console.qvl", false}, {"com10", false},      {"lpt", false},         {"com", false},
        {"comA.qvl", false},    {"nul_plan.qvl", false}, {"my con.qvl", false}, {" con.qvl", false},
        {"plan.con", false},    {"auxiliary", false},  {"com\xC2\xB4", false}, {"com\xC2\xB9" "0", false},
        {"", false},            {".qvl", false},       {"feeding.qvl", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.name + "\"");
        EXPECT_EQ(IsWindowsDeviceName(c.name), c.device);
    }
}
