/*
 * Implements Program on a three-way variant of no program, a SimpleProgram or an AdvancedProgram.
 * GetMode and Step dispatch on the held alternative with std::visit. The const getters fall back
 * to shared empty parts, and the Edit accessors first switch the variant to the requested mode.
 * Apply and Revert both run Step, which sends a change to the part it concerns; an interval change
 * goes to ApplyIntervalChange or RevertIntervalChange, and Step passes back the list position they
 * return.
 */
#include "model/program.h"

#include <utility>

namespace {
// Merges several lambdas into one visitor, so each variant alternative reaches its own operator();
// the deduction guide below lets Overloaded{...} be written without template arguments.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// GetSimple and GetIntervals return references to these when the program is of another mode, so
// they must live at file scope and outlive the call.
const SimpleProgram kNoSimpleProgram{};
const std::vector<TN3Interval> kNoIntervals;
}  // namespace

std::string ChangeName(const ProgramChange& change) {
    // The lambda's deduced parameter type picks the matching ChangeName overload for each
    // alternative.
    return std::visit([](const auto& c) { return ChangeName(c); }, change);
}

Program::Mode Program::GetMode() const {
    return std::visit(Overloaded{[](const std::monostate&) { return Mode::kNone; },
                                 [](const SimpleProgram&) { return Mode::kSimple; },
                                 [](const AdvancedProgram&) { return Mode::kAdvanced; }},
                      value);
}

const SimpleProgram& Program::GetSimple() const {
    const auto* simple = std::get_if<SimpleProgram>(&value);
    return simple ? *simple : kNoSimpleProgram;
}

const std::vector<TN3Interval>& Program::GetIntervals() const {
    const auto* advanced = std::get_if<AdvancedProgram>(&value);
    return advanced ? advanced->intervals : kNoIntervals;
}

SimpleProgram& Program::EditSimple() {
    // Assigning replaces the whole variant, so an Advanced program's intervals are dropped and a
    // new default Timing program takes their place; a program already Simple keeps its type and
    // texts.
    if (!IsSimple()) value = SimpleProgram{};
    return std::get<SimpleProgram>(value);
}

std::vector<TN3Interval>& Program::EditIntervals() {
    if (!IsAdvanced()) value = AdvancedProgram{};
    return std::get<AdvancedProgram>(value).intervals;
}

std::string Program::GetDeviceName() const {
    switch (GetMode()) {
        case Mode::kNone: return {};
        case Mode::kSimple: return kSimpleDeviceName;
        case Mode::kAdvanced: return kAdvancedDeviceName;
    }
    return {};  // not reached: every mode is named above
}

bool Program::Validate(std::string* error) const {
    switch (GetMode()) {
        case Mode::kNone: return false;
        // Only the Simple texts are checked here, and the Advanced case returns without writing to
        // error.
        case Mode::kSimple: return ValidateSimpleProgram(GetSimple().texts, error);
        case Mode::kAdvanced: return true;
    }
    return false;  // not reached
}

bool ProgramSetsClock(const Program& program) {
    switch (program.GetMode()) {
        case Program::Mode::kNone: return false;
        case Program::Mode::kSimple: return program.GetSimple().type == kTimingProgram;
        case Program::Mode::kAdvanced: return true;
    }
    return false;  // not reached
}

std::size_t Program::Apply(const ProgramChange& change) { return Step(change, true); }

std::size_t Program::Revert(const ProgramChange& change) { return Step(change, false); }

// made chooses between the change's after value (Apply) and before value (Revert); a change aimed
// at the mode not held leaves value untouched and returns 0.
std::size_t Program::Step(const ProgramChange& change, bool made) {
    return std::visit(
        Overloaded{
            [&](const SimpleFieldChange& c) -> std::size_t {
                if (auto* simple = std::get_if<SimpleProgram>(&value))
                    SimpleFieldText(simple->texts, c.field) = made ? c.after : c.before;
                return 0;
            },
            [&](const SimpleTypeChange& c) -> std::size_t {
                if (auto* simple = std::get_if<SimpleProgram>(&value)) simple->type = made ? c.after : c.before;
                return 0;
            },
            [&](const IntervalChange& c) -> std::size_t {
                auto* advanced = std::get_if<AdvancedProgram>(&value);
                if (!advanced) return 0;
                return made ? ApplyIntervalChange(advanced->intervals, c)
                            : RevertIntervalChange(advanced->intervals, c);
            }},
        change);
}

bool SameProgram(const Program& a, const Program& b) {
    // Comparing modes first means the per-mode getters below never hand back their empty
    // fallbacks.
    if (a.GetMode() != b.GetMode()) return false;
    switch (a.GetMode()) {
        case Program::Mode::kNone:
            return true;
        case Program::Mode::kSimple:
            // The six texts are compared one field at a time through SimpleFieldText, then the
            // type.
            for (SimpleField field : kSimpleFields)
                if (SimpleFieldText(a.GetSimple().texts, field) != SimpleFieldText(b.GetSimple().texts, field))
                    return false;
            return a.GetSimple().type == b.GetSimple().type;
        case Program::Mode::kAdvanced: {
            const auto& x = a.GetIntervals();
            const auto& y = b.GetIntervals();
            if (x.size() != y.size()) return false;
            // Order counts: the same intervals in another order are a different program.
            for (std::size_t k = 0; k < x.size(); ++k)
                if (!SameInterval(x[k], y[k])) return false;
            return true;
        }
    }
    return false;  // not reached
}
