/*
 * Builds the lines of a program's printed page: the file name or the translated untitled text, the
 * print date and the type name, followed by each line of the program's summary.
 */
#include "model/program_page.h"

#include "model/program_summary.h"
#include "model/translation.h"

std::string ProgramTypeName(const Program& program) {
    switch (program.GetMode()) {
        case Program::Mode::kNone:
            return Tr("No program");
        case Program::Mode::kAdvanced:
            return Tr("Advanced");
        case Program::Mode::kSimple:
            break;
    }
    // A type that is none of the four known ones falls through to plain "Simple".
    switch (program.GetSimple().type) {
        case kTestRunProgram:
            return Tr("Simple: Test Run");
        case kPauseProgram:
            return Tr("Simple: Pause");
        case kTimingProgram:
            return Tr("Simple: Timing");
        case kDisableProgram:
            return Tr("Simple: Disable");
    }
    return Tr("Simple");
}

std::vector<std::string> ProgramPageLines(const std::string& file_name, const std::string& date,
                                          const Program& program, const FeedEstimate& estimate) {
    std::vector<std::string> lines{file_name.empty() ? Tr(kUntitledProgram) : file_name,
                                   // TRANSLATORS: the printed page's second line; %s is the date.
                                   FormatText(Tr("Printed %s"), {date}), ProgramTypeName(program)};
    const std::string summary = SummaryText(SummarizeProgram(program, estimate));
    // Splits the summary at each newline: "A\nB" gives "A" and "B", and "A\n\nB" keeps an empty
    // middle line. A trailing newline adds no empty last line, because begin then equals the size,
    // and an empty summary adds no lines.
    std::size_t begin = 0;
    while (begin < summary.size()) {
        std::size_t end = summary.find('\n', begin);
        if (end == std::string::npos) end = summary.size();
        lines.push_back(summary.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}
