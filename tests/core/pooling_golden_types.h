// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of the golden table that scripts/pooling-goldens.R writes.
#pragma once

#include <limits>
#include <vector>

namespace quillmark {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

struct PoolGoldenSheet {
    const char* name;
    std::vector<double> yi, vi;
};

struct PoolGoldenValue {
    const char* name;
    double value;
};

struct PoolGoldenCase {
    const char* sheet;
    const char* method;  // EE, REML, DL, PM
    const char* test;    // z, knha
    std::vector<PoolGoldenValue> values;
    std::vector<double> weight_percent;
};

struct PoolGoldenGroup {
    const char* name;
    int k;
    double estimate, se, tau2;
};

struct PoolGoldenSubgroups {
    std::vector<const char*> group_of;  // per study of dat.bcg
    std::vector<PoolGoldenGroup> groups;
    double Q_between;
    int Q_between_df;
    double Q_between_p;
};

}  // namespace quillmark
