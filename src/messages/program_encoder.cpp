/*
 * Turns a Program into the bytes a remote stores, chosen by its mode: an empty message for no
 * mode, ComputeSimpleMessage's command or record for a Simple program, or one program record
 * holding every interval for an Advanced one.
 */
#include "messages/program_encoder.h"

#include "messages/interval_message.h"
#include "model/program.h"
#include "model/simple_program.h"

namespace {
Message EncodeSimple(const SimpleProgram& simple) {
    // Only the values of the selected type are read: the others may hold anything.
    const SimpleProgramTexts& texts = simple.texts;
    SimpleMessageValues values{};
    // Any type other than the three named ones is read as a timing program; feed_every becomes
    // off_ms, the whole period, because the record later subtracts on_ms from it.
    switch (simple.type) {
        case kTestRunProgram:
            values.test_run_ms = DurationMs(texts.test_run);
            break;
        case kPauseProgram:
            values.pause_ms = DurationMs(texts.pause);
            break;
        case kDisableProgram:
            break;
        default:
            values.start_ms = DurationMs(texts.feed_from);
            values.stop_ms = DurationMs(texts.feed_until);
            values.off_ms = DurationMs(texts.feed_every);
            values.on_ms = DurationMs(texts.feed_for);
            break;
    }
    Message message;
    ComputeSimpleMessage(message, simple.type, values);
    return message;
}

Message EncodeAdvanced(const std::vector<TN3Interval>& intervals) {
    Message message;
    // These three calls must run in this order: EndProgramRecordMessage fills both length bytes
    // and adds both sums only after all records are in.
    BeginProgramRecordMessage(message);
    AppendIntervalMessage(message, intervals);
    EndProgramRecordMessage(message);
    return message;
}
}  // namespace

Message EncodeProgram(const Program& program) {
    switch (program.GetMode()) {
        case Program::Mode::kNone:
            return {};
        case Program::Mode::kSimple:
            return EncodeSimple(program.GetSimple());
        case Program::Mode::kAdvanced:
            return EncodeAdvanced(program.GetIntervals());
    }
    return {};  // not reached
}
