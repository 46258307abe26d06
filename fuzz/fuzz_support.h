#pragma once
// What every fuzz target shares: comparing element trees and stopping at a broken property.

#include "xml/xml_tag.h"

#include <cstdio>
#include <cstdlib>

// A broken property ends the run the way a sanitizer finding does, so libFuzzer keeps the
// input as a crash.
#define FUZZ_CHECK(condition)                                                               \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (false)

// Same names, values, order and nesting; the valid flags are left out (a copy is always valid).
inline bool SameTree(const XML_Tag& a, const XML_Tag& b) {
    if (a.tag != b.tag || a.attributes.size() != b.attributes.size() ||
        a.children.size() != b.children.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.attributes.size(); ++i) {
        if (a.attributes[i].name != b.attributes[i].name || a.attributes[i].data != b.attributes[i].data)
            return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        if (!SameTree(a.children[i], b.children[i])) return false;
    }
    return true;
}
