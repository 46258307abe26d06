// Opening a program file of any content through the real file read and write path: whatever is
// read and writable writes and reads back identical, as a tree and as a Simple (type and texts)
// or Advanced body.

#include "fuzz_support.h"

#include "model/tn3_interval.h"
#include "files/advanced_program_file.h"
#include "files/program_file.h"
#include "files/simple_program_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// One private folder for the whole run, removed at exit. Saves flush to the disk: in memory
// (/dev/shm) that costs nothing, on a disk it would bound the run to a few hundred inputs a
// second.
class Folder {
public:
    Folder() {
        const char* base = std::getenv("TMPDIR");
        if (access("/dev/shm", W_OK) == 0) base = "/dev/shm";
        path = std::string(base != nullptr ? base : "/tmp") + "/program_file_fuzz.XXXXXX";
        if (mkdtemp(path.data()) == nullptr) std::abort();
        opened = path + "/opened.qvl";
        saved = path + "/saved.qvl";
    }
    ~Folder() {
        unlink(opened.c_str());
        unlink(saved.c_str());
        rmdir(path.c_str());
    }

    std::string path, opened, saved;
};

bool SameValue(const TimeText& a, const TimeText& b) {
    return a.valid == b.valid && a.time_ms == b.time_ms && a.day_mask == b.day_mask;
}

bool AllValid(const TN3Interval& interval) {
    return interval.start.valid && interval.stop.valid && interval.on.valid && interval.off.valid;
}

// A saved tree reads back as the same tree.
void CheckTreeRoundTrip(const XML_Tag& root, const std::string& saved) {
    FUZZ_CHECK(WriteProgramFile(saved, root) == SaveResult::kSaved);
    const XML_Tag read_back = ReadProgramFile(saved);
    FUZZ_CHECK(read_back.valid);
    FUZZ_CHECK(SameTree(root, read_back));
}

void CheckSimpleRoundTrip(int program_type, const SimpleProgramTexts& texts, const std::string& saved) {
    XML_Tag root("Quorvel_9259");
    WriteSimpleProgramBody(root, "TN3", program_type, texts);
    // Texts holding a double quote, "<" or ">" cannot be saved; the refusal is the contract.
    if (WriteProgramFile(saved, root) != SaveResult::kSaved) return;
    int type_read_back = -1;
    SimpleProgramTexts read_back;
    FUZZ_CHECK(ReadSimpleProgramBody(ReadProgramFile(saved), type_read_back, read_back));
    FUZZ_CHECK(type_read_back == program_type);
    FUZZ_CHECK(read_back.test_run == texts.test_run && read_back.pause == texts.pause &&
               read_back.feed_from == texts.feed_from && read_back.feed_until == texts.feed_until &&
               read_back.feed_every == texts.feed_every && read_back.feed_for == texts.feed_for);
}

void CheckAdvancedRoundTrip(const std::vector<TN3Interval>& intervals, const std::string& saved) {
    XML_Tag root("Quorvel_9259");
    WriteAdvancedProgramBody(root, "TN3A", intervals);
    FUZZ_CHECK(WriteProgramFile(saved, root) == SaveResult::kSaved);
    std::vector<TN3Interval> read_back;
    FUZZ_CHECK(ReadAdvancedProgramBody(ReadProgramFile(saved), read_back));
    FUZZ_CHECK(read_back.size() == intervals.size());
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        FUZZ_CHECK(SameValue(read_back[i].start, intervals[i].start));
        FUZZ_CHECK(SameValue(read_back[i].stop, intervals[i].stop));
        FUZZ_CHECK(SameValue(read_back[i].on, intervals[i].on));
        FUZZ_CHECK(SameValue(read_back[i].off, intervals[i].off));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const std::string& opened = folder.opened;
    const std::string& saved = folder.saved;
    {
        std::ofstream file(opened, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!file) std::abort();
    }
    const XML_Tag root = ReadProgramFile(opened);
    if (!root.valid || !IsWritable(root)) return 0;
    CheckTreeRoundTrip(root, saved);

    int program_type = kTimingProgram;
    SimpleProgramTexts texts;
    if (ReadSimpleProgramBody(root, program_type, texts)) CheckSimpleRoundTrip(program_type, texts, saved);

    std::vector<TN3Interval> intervals;
    // An interval whose text did not parse is kept as stored values, which print differently:
    // only bodies of valid intervals promise a faithful round trip.
    if (ReadAdvancedProgramBody(root, intervals)) {
        bool all_valid = true;
        for (const TN3Interval& interval : intervals) all_valid = all_valid && AllValid(interval);
        if (all_valid) CheckAdvancedRoundTrip(intervals, saved);
    }
    return 0;
}
