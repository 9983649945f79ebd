// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/pooling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "core/pooling_goldens.h"

namespace quillmark {
namespace {

// Checks Pool and PoolBySubgroup against a golden table of reference results, then against small
// hand-written rows for unusable studies, too few studies and one-study groups. A golden sheet is
// found by name and turned into studies labelled "1", "2" and so on; the pooled result becomes a
// map keyed by the table's value names, and ExpectNear compares the two with a tolerance that
// depends on how the value is computed. A sheet's vi must be at least as long as its yi, because
// the loop counts over yi and uses the same index for both.
std::vector<PoolStudy> StudiesOf(const PoolGoldenSheet& sheet) {
    std::vector<PoolStudy> studies;
    for (size_t i = 0; i < sheet.yi.size(); ++i) studies.push_back({sheet.yi[i], sheet.vi[i], std::to_string(i + 1)});
    return studies;
}

// The names are C strings, so strcmp compares their text where == would compare addresses. An
// unknown name throws, which fails the test instead of pooling the wrong sheet.
const PoolGoldenSheet& SheetNamed(const char* name) {
    for (const PoolGoldenSheet& s : kPoolGoldenSheets)
        if (std::strcmp(s.name, name) == 0) return s;
    throw std::out_of_range(name);
}

// "REML" has no line of its own and takes the final return, as does any name not listed. A further
// method in the golden table therefore needs a line here, or its goldens are compared with REML
// results.
PoolMethod MethodNamed(const std::string& name) {
    if (name == "EE") return PoolMethod::EqualEffects;
    if (name == "DL") return PoolMethod::DerSimonianLaird;
    if (name == "PM") return PoolMethod::PauleMandel;
    return PoolMethod::Reml;
}

// The keys must match the value names in the golden table exactly, since the lookup uses at(),
// which throws on a missing key. The weights are not here because there is one per study; they are
// compared separately.
std::map<std::string, double> ValuesOf(const PoolResult& r) {
    return {{"estimate", r.estimate},
            {"se", r.se},
            {"statistic", r.statistic},
            {"p", r.p},
            {"ci_lb", r.ci_lb},
            {"ci_ub", r.ci_ub},
            {"Q", r.Q},
            {"Q_p", r.Q_p},
            {"tau2", r.tau2},
            {"I2", r.I2},
            {"H2", r.H2},
            {"pi_lb", r.pi_lb},
            {"pi_ub", r.pi_ub},
            {"tau2_lb", r.tau2_lb},
            {"tau2_ub", r.tau2_ub},
            {"I2_lb", r.I2_lb},
            {"I2_ub", r.I2_ub},
            {"H2_lb", r.H2_lb},
            {"H2_ub", r.H2_ub}};
}

// Within `relative` of the golden, 1e-10 absolute where the golden is 0;
// infinities and NaNs exactly.
void ExpectNear(double golden, double value, double relative) {
    if (std::isnan(golden) || std::isinf(golden)) {
        EXPECT_EQ(std::isnan(golden), std::isnan(value)) << value;
        // An infinite golden must also match in sign, which the plain comparison checks.
        if (std::isinf(golden)) {
            EXPECT_EQ(golden, value);
        }
        return;
    }
    // A relative tolerance around 0 would be 0 and would reject the tiniest rounding residue,
    // hence the absolute limit.
    if (golden == 0.0) {
        EXPECT_LE(std::fabs(value), 1e-10);
        return;
    }
    // A NaN value fails here too, because any ordered comparison with NaN is false.
    EXPECT_LE(std::fabs(value - golden), relative * std::fabs(golden)) << "value " << value << ", golden " << golden;
}

TEST(Pooling, AgreesWithMetafor) {
    for (const PoolGoldenCase& c : kPoolGoldens) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.method + " " + c.test);
        const auto studies = StudiesOf(SheetNamed(c.sheet));
        const std::string method = c.method;
        const PoolOptions options{MethodNamed(method),
                                  std::strcmp(c.test, "knha") == 0 ? PoolTest::KnappHartung : PoolTest::Z};
        const PoolResult r = Pool(studies, options);
        // ASSERT leaves the whole test body, so a failed pool also skips the golden cases after
        // it.
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.k, static_cast<int>(studies.size()));
        // REML and PM find tau² by iteration, so their results agree with the goldens only as
        // closely as the stopping rules allow. That affects the weights and everything derived
        // from them.
        const bool iterative = method == "REML" || method == "PM";
        const auto values = ValuesOf(r);
        for (const PoolGoldenValue& v : c.values) {
            SCOPED_TRACE(v.name);
            const std::string name = v.name;
            // This picks the lower bounds of tau2, I2 and H2, and the next line their upper
            // bounds; these get the looser tolerance under every method. For DL, I2_ub is held to
            // 1e-6 but ci_ub to 1e-9; for REML both are held to 1e-6.
            const bool from_interval = name.ends_with("_lb") && name != "ci_lb" && name != "pi_lb";
            const bool upper_bound = name.ends_with("_ub") && name != "ci_ub" && name != "pi_ub";
            ExpectNear(v.value, values.at(name), iterative || from_interval || upper_bound ? 1e-6 : 1e-9);
        }
        // The equal-effects model takes tau² as 0, so there is no interval to report and both
        // bounds must be NaN.
        if (method == "EE") {
            EXPECT_TRUE(std::isnan(r.tau2_lb) && std::isnan(r.tau2_ub));
        }
        ASSERT_EQ(r.weight_percent.size(), c.weight_percent.size());
        for (size_t i = 0; i < c.weight_percent.size(); ++i)
            ExpectNear(c.weight_percent[i], r.weight_percent[i], iterative ? 1e-6 : 1e-9);
    }
}

TEST(Pooling, SubgroupsAndTheirDifferenceAgreeWithMetafor) {
    const auto studies = StudiesOf(SheetNamed("bcg"));
    const PoolGoldenSubgroups& golden = kPoolGoldenBcgByAllocation;
    const std::vector<std::string> group_of(golden.group_of.begin(), golden.group_of.end());
    const SubgroupPool pooled = PoolBySubgroup(studies, group_of, PoolOptions{});
    ASSERT_EQ(pooled.groups.size(), golden.groups.size());
    // Groups are matched by position, so PoolBySubgroup must return them in the golden table's
    // order; the name check shows a mismatch before the numbers do.
    for (size_t g = 0; g < golden.groups.size(); ++g) {
        SCOPED_TRACE(golden.groups[g].name);
        EXPECT_EQ(pooled.groups[g].name, golden.groups[g].name);
        const PoolResult& r = pooled.groups[g].result;
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.k, golden.groups[g].k);
        ExpectNear(golden.groups[g].estimate, r.estimate, 1e-6);
        ExpectNear(golden.groups[g].se, r.se, 1e-6);
        ExpectNear(golden.groups[g].tau2, r.tau2, 1e-6);
    }
    ExpectNear(golden.Q_between, pooled.Q_between, 1e-6);
    EXPECT_EQ(pooled.Q_between_df, golden.Q_between_df);
    ExpectNear(golden.Q_between_p, pooled.Q_between_p, 1e-6);
    ASSERT_TRUE(pooled.overall.ok);
    // The overall pool covers the studies of all groups together, not the group estimates.
    EXPECT_EQ(pooled.overall.k, 13);
}

// A row is unusable when yi or vi is NaN or when vi is 0 or negative, as its weight 1/vi would
// then be undefined, infinite or negative. Of the six rows only the first and third remain, and
// the excluded labels keep their input order.
TEST(Pooling, UnusableRowsAreLeftOutAndNamed) {
    const double nan = std::nan("");
    const std::vector<PoolStudy> studies = {
        {0.5, 0.04, "Ames"}, {nan, 0.02, "Berg (error)"}, {0.1, 0.05, "Cole"}, {0.3, 0.0, "Dahl (vi 0)"},
        {0.2, -1, "Eck"},    {0.4, nan, "Falk"},
    };
    const PoolResult r = Pool(studies, PoolOptions{});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.k, 2);
    EXPECT_EQ(r.excluded, (std::vector<std::string>{"Berg (error)", "Dahl (vi 0)", "Eck", "Falk"}));
    // The same two studies pooled alone.
    const PoolResult alone = Pool(StudiesOf(SheetNamed("two_studies")), PoolOptions{});
    // Exact equality is intended: leaving a row out must give the same arithmetic as never having
    // had it.
    EXPECT_EQ(r.estimate, alone.estimate);
    // The weights keep one entry per input row, with NaN for an excluded one, so an index into the
    // studies is also valid for the weights.
    EXPECT_EQ(r.weight_percent.size(), studies.size());
    EXPECT_TRUE(std::isnan(r.weight_percent[1]));
}

// The count that matters is of usable rows: "one usable" has two rows but fails like "one". Each
// method must report this through ok and message, without throwing.
TEST(Pooling, FewerThanTwoStudiesIsAMessageNotAFault) {
    struct Case {
        const char* name;
        std::vector<PoolStudy> studies;
    };
    const Case cases[] = {
        {"none", {}},
        {"one", {{0.5, 0.04, "Ames"}}},
        {"one usable", {{0.5, 0.04, "Ames"}, {std::nan(""), 0.04, "Berg"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (PoolMethod m :
             {PoolMethod::EqualEffects, PoolMethod::Reml, PoolMethod::DerSimonianLaird, PoolMethod::PauleMandel}) {
            const PoolResult r = Pool(c.studies, PoolOptions{m, PoolTest::KnappHartung});
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.message.find("at least two studies"), std::string::npos) << r.message;
        }
    }
}

// Unlike Pool, PoolBySubgroup accepts a group of one study: B keeps its own estimate 0.9 with se =
// √0.01 = 0.1. C has no usable study, so it stays in the list with ok false but does not count
// towards the test, leaving 2 groups and 1 degree of freedom. The last row belongs to A, so a
// group's rows need not be adjacent.
TEST(Pooling, OneStudyGroupStandsForItselfAndUnpoolableGroupsAreLeftOutOfTheTest) {
    const std::vector<PoolStudy> studies = {
        {0.5, 0.04, "a1"}, {0.1, 0.05, "a2"}, {0.9, 0.01, "b1"}, {std::nan(""), 0.01, "c1"}, {0.2, 0.03, "a3"},
    };
    const std::vector<std::string> groups = {"A", "A", "B", "C", "A"};
    const SubgroupPool pooled = PoolBySubgroup(studies, groups, PoolOptions{});
    ASSERT_EQ(pooled.groups.size(), 3u);
    const PoolResult& b = pooled.groups[1].result;
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.estimate, 0.9);
    EXPECT_DOUBLE_EQ(b.se, 0.1);
    EXPECT_FALSE(pooled.groups[2].result.ok);
    EXPECT_EQ(pooled.groups_tested, 2);
    EXPECT_EQ(pooled.Q_between_df, 1);
    const PoolResult& a = pooled.groups[0].result;
    // Q_between is recomputed by hand: each group estimate is weighted by 1/se², which is 100 for
    // B, and the squared distances from the weighted mean are summed.
    const double wa = 1 / (a.se * a.se), wb = 1 / (b.se * b.se);
    const double mu = (wa * a.estimate + wb * b.estimate) / (wa + wb);
    EXPECT_NEAR(pooled.Q_between, wa * (a.estimate - mu) * (a.estimate - mu) + wb * (0.9 - mu) * (0.9 - mu), 1e-12);
}

}  // namespace
}  // namespace quillmark
