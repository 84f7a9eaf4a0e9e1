#pragma once
// One entry function per fuzz target, shared by the libFuzzer executables (fuzz/*_fuzzer.cpp)
// and by the regression test that replays the committed corpus without libFuzzer.
//
// Contract of every entry: it takes any bytes. orv::Error is the expected answer to bad
// input and is swallowed; a broken invariant throws FuzzFailure; anything else that escapes
// (another exception, a sanitizer report, a crash) is a finding.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orv::fuzz {

struct FuzzFailure : std::logic_error {
    using std::logic_error::logic_error;
};

// The start-date box text: ParseDateText, and ParseIsoDate for the command line.
void DateTextEntry(std::string_view input);
// Lines of M/D/L texts: ParseLunarText on each, then ChineseDateProcess on every day of
// a table of consecutive months built from the texts that parse (see the .cpp for the
// layout of the input).
void LunarTextEntry(std::string_view input);
// The record selection formula of the report writer.
void SelectionFormulaEntry(std::string_view input);
// The period label of a weekly grid row, and the Heavenly Stem cell reader.
void PeriodLabelEntry(std::string_view input);
// The year summary of the month view, read for a day given by the first two bytes.
void YearSummaryEntry(std::string_view input);
// A small SQLite file built from the input (a template of valid tables, with tables
// replaced, extended or dropped as the input says), loaded with LoadReferenceData; when it
// loads, every view is computed from it.
void ReferenceDbEntry(std::string_view input);

struct FuzzTarget {
    const char* name;  // also the folder of its corpus: fuzz/corpus/<name>/
    void (*run)(std::string_view);
};
std::span<const FuzzTarget> FuzzTargets();

// The SQLite file ReferenceDbEntry would load for input, written to path (for inspecting a
// corpus entry by hand).
void WriteReferenceDb(std::string_view input, const std::string& path);

}  // namespace orv::fuzz
