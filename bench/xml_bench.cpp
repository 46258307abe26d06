// Reading time of the XML reader against input size: it should grow linearly.
#include "xml/xml_tag.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

// A program-file-shaped document with n intervals.
std::string ManyElements(std::int64_t n) {
    // Each loop pass appends one identical self-closing interval line, so the text grows by a
    // fixed amount per interval on top of a constant header and footer.
    std::string text = "<Quorvel_9259 version=\"100\" device=\"TN3A\">\n\t<TarnelFeeder3A>\n";
    for (std::int64_t i = 0; i < n; ++i) {
        text += "\t\t<FeedInterval days=\"254\" start=\"06:00:00\" stop=\"18:00:00\" "
                "on=\"00:00:30\" off=\"00:15:00\"/>\n";
    }
    text += "\t</TarnelFeeder3A>\n</Quorvel_9259>\n";
    return text;
}

std::string LongValue(std::int64_t n) {
    return "<a v=\"" + std::string(static_cast<std::size_t>(n), 'x') + "\"/>";
}

std::string LongText(std::int64_t n) {
    return "<a>" + std::string(static_cast<std::size_t>(n), ' ') + "</a>";
}

// The name appears three times, so the size is 3n + 10 bytes; for n = 1024 that is 3082.
std::string LongNames(std::int64_t n) {
    const std::string name(static_cast<std::size_t>(n), 'n');
    return "<" + name + " " + name + "=\"1\"></" + name + ">";
}

// Far deeper than the reader follows, with a long tail after the bound.
std::string DeepNesting(std::int64_t n) {
    // The text is n opening tags and then n closing tags, 7n bytes; for n = 512 that is 3584.
    std::string text;
    for (std::int64_t i = 0; i < n; ++i) text += "<n>";
    for (std::int64_t i = 0; i < n; ++i) text += "</n>";
    return text;
}

// The text is built once, outside the timed loop. Each iteration reads from a fresh stream into a
// fresh tag, so nothing carries over between reads. Complexity N is the text's size in bytes, not
// the argument n, so the linear fit is against input bytes.
void Read(benchmark::State& state, std::string (*make)(std::int64_t)) {
    const std::string text = make(state.range(0));
    for (auto _ : state) {
        std::istringstream in(text);
        XML_Tag tag;
        in >> tag;
        benchmark::DoNotOptimize(tag);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

void BM_XmlReadManyElements(benchmark::State& state) { Read(state, ManyElements); }
void BM_XmlReadLongValue(benchmark::State& state) { Read(state, LongValue); }
void BM_XmlReadLongText(benchmark::State& state) { Read(state, LongText); }
void BM_XmlReadLongNames(benchmark::State& state) { Read(state, LongNames); }
void BM_XmlReadDeepNesting(benchmark::State& state) { Read(state, DeepNesting); }

// The tree is parsed once, before the loop, so only writing is timed. Complexity N here is the
// interval count.
void BM_XmlWriteManyElements(benchmark::State& state) {
    std::istringstream in(ManyElements(state.range(0)));
    XML_Tag tag;
    in >> tag;
    for (auto _ : state) {
        std::ostringstream out;
        out << tag;
        benchmark::DoNotOptimize(out);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

// Up to 2048 intervals: a larger tree is beyond the reader's element and attribute bounds.
BENCHMARK(BM_XmlReadManyElements)->RangeMultiplier(8)->Range(64, 1 << 11)->Complexity(benchmark::oN);
// With multiplier 8, the range 1 << 10 to 1 << 22 gives five sizes: 1024, 8192, 65536, 524288 and
// 4194304.
BENCHMARK(BM_XmlReadLongValue)->RangeMultiplier(8)->Range(1 << 10, 1 << 22)->Complexity(benchmark::oN);
BENCHMARK(BM_XmlReadLongText)->RangeMultiplier(8)->Range(1 << 10, 1 << 22)->Complexity(benchmark::oN);
BENCHMARK(BM_XmlReadLongNames)->RangeMultiplier(8)->Range(1 << 10, 1 << 22)->Complexity(benchmark::oN);
// Unlike the other read benchmarks, this one is registered without a complexity fit.
BENCHMARK(BM_XmlReadDeepNesting)->RangeMultiplier(8)->Range(1 << 9, 1 << 18);
BENCHMARK(BM_XmlWriteManyElements)->RangeMultiplier(8)->Range(64, 1 << 11)->Complexity(benchmark::oN);
