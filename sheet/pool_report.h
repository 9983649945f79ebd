// SPDX-License-Identifier: GPL-3.0-or-later
// The pooled analysis as text: one `name<TAB>value` line a value, in the
// order of PoolReportEntries(), which also gives every front end the names
// with their meaning. Numbers as the sheet writes them (shortest round-trip
// text, the caller's decimal separator); a value that does not exist (the τ²
// interval of an equal-effects model, a t of 0/0) is an empty value.
//
// Which lines appear: z or t with t_df after the test; the *_exp lines only
// for a ratio metric (log-or, log-rr). Subgroups: the whole sheet's lines,
// then each group's with "GROUP:" before the name, then Q_between,
// Q_between_df and Q_between_p.
//   two studies yi {0.5, 0.1}, vi {0.04, 0.05}, REML, z ->
//     "k\t2\nexcluded\t0\nestimate\t0.3125…\nse\t0.1996…\nz\t1.5656…\n…"
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sheet/pooling.h"

namespace quillmark {

enum class PoolLineUse { Always, ZTest, TTest, Ratio };

struct PoolReportEntry {
    const char* name;
    const char* meaning;
    PoolLineUse use;
    double (*value)(const PoolResult&);
};

std::span<const PoolReportEntry> PoolReportEntries();

std::string PoolReportText(const PoolResult& result, const PoolOptions& options, bool ratio,
                           std::string_view separator = ".", std::string_view prefix = "");
std::string SubgroupReportText(const SubgroupPool& pooled, const PoolOptions& options, bool ratio,
                               std::string_view separator = ".");

// Names for options and help: "ee", "reml", "dl", "pm"; "z", "knha".
std::span<const PoolMethod> PoolMethods();
std::string_view PoolMethodName(PoolMethod method);
std::optional<PoolMethod> ParsePoolMethod(std::string_view name);
std::string_view PoolTestName(PoolTest test);
std::optional<PoolTest> ParsePoolTest(std::string_view name);

}  // namespace quillmark
