// The element reader on any bytes: it never fails unsafely, and a tree it reads that the writer
// accepts reads back identical from the writer's text.

#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    XML_Tag tag;
    in >> tag;
    if (!tag.valid || !IsWritable(tag)) return 0;

    std::ostringstream written;
    written << tag;
    std::istringstream again(written.str());
    XML_Tag read_back;
    again >> read_back;
    FUZZ_CHECK(read_back.valid);
    FUZZ_CHECK(SameTree(tag, read_back));

    // The writer's text is a fixed point: writing what was read back gives the same bytes.
    std::ostringstream rewritten;
    rewritten << read_back;
    FUZZ_CHECK(rewritten.str() == written.str());
    return 0;
}
