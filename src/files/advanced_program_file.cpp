/*
 * Writes a program's intervals as attributes of interval elements under one body element of root,
 * and reads them back the same way. Reading collects into a local list and touches the caller's
 * list only once every element has parsed.
 */
#include "files/advanced_program_file.h"

#include "model/tn3_interval.h"
#include "xml/xml_tag.h"

#include <cstdint>

namespace {
const char* const kBodyName = "TarnelFeeder3A";
const char* const kIntervalName = "FeedInterval";
}  // namespace

void WriteAdvancedProgramBody(XML_Tag& root, const std::string& device_name,
                              const std::vector<TN3Interval>& intervals) {
    root.AddAttribute("device", device_name);
    XML_Tag& body = root.NewChild(kBodyName);
    for (const TN3Interval& interval : intervals) {
        XML_Tag& element = body.NewChild(kIntervalName);
        element.AddAttribute("days", static_cast<int>(interval.start.day_mask));
        element.AddAttribute("start", interval.GetStart());
        element.AddAttribute("stop", interval.GetStop());
        element.AddAttribute("on", interval.GetOnTime());
        element.AddAttribute("off", interval.GetOffTime());
    }
}

bool ReadAdvancedProgramBody(const XML_Tag& root, std::vector<TN3Interval>& intervals) {
    std::vector<TN3Interval> read;
    for (const XML_Tag& body : root.children) {
        // Every child of root must be a body element; several bodies are read in turn, and a root
        // with none reads as success with nothing added.
        if (body.tag != kBodyName) return false;
        for (const XML_Tag& element : body.children) {
            if (element.tag != kIntervalName) return false;
            int days = 0;
            std::string start, stop, on, off;
            if (!element.GetAttributeData("days", days) || !element.GetAttributeData("start", start) ||
                !element.GetAttributeData("stop", stop) || !element.GetAttributeData("on", on) ||
                !element.GetAttributeData("off", off))
                return false;
            // Only the low eight bits of days are kept: 511 becomes 255.
            read.emplace_back(static_cast<std::uint8_t>(days & 0xFF), start, stop, on, off);
        }
    }
    // Appended, not assigned: intervals already in the list stay.
    intervals.insert(intervals.end(), read.begin(), read.end());
    return true;
}
