// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the shared table of worked examples (tests/worked_examples.h) as JSON
// on standard output, for the page's browser tests: the same cases, inputs and
// expected texts as the command-line and window tests, with whether the
// catalogue has a fault of the case's mode reported or blanked.
#include <iostream>

#include "catalogue/catalogue.h"
#include "web/json_writer.h"
#include "worked_examples.h"

int main() {
    using quillmark::test::Expect;
    quillmark::JsonWriter json;
    json.BeginArray();
    for (const quillmark::test::WorkedExample& example : quillmark::test::kWorkedExamples) {
        json.BeginObject();
        json.Key("title").String(example.title);
        json.Key("calculator").String(example.calculator);
        json.Key("mode").String(example.mode);
        json.Key("expect").String(example.expect == Expect::Computed       ? "computed"
                                  : example.expect == Expect::InputFailure ? "input-failure"
                                                                           : "fault");
        json.Key("message").String(example.message);
        // Whether the window reports a fault of this mode in a box or blanks
        // its results, as the catalogue says.
        const quillmark::CalculatorEntry* calculator = quillmark::FindCalculator(example.calculator);
        const quillmark::ModeEntry* mode = calculator ? quillmark::FindMode(*calculator, example.mode) : nullptr;
        json.Key("faultReported").Bool(mode && mode->faultPolicy == quillmark::FaultPolicy::Report);
        for (const char* part : {"inputs", "results"}) {
            json.Key(part).BeginArray();
            for (const auto& named : part[0] == 'i' ? example.inputs : example.results) {
                json.BeginArray();
                json.String(named.name);
                json.String(named.text);
                json.EndArray();
            }
            json.EndArray();
        }
        json.EndObject();
    }
    json.EndArray();
    std::cout << json.Take() << '\n';
}
