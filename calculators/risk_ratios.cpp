// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/risk_ratios.h"

namespace quillmark {

// Goes from row totals to risks to the four measures, so a zero total faults before a zero c (in
// RR), and that before a zero b (in OR). A fault leaves before the return, so a partly filled
// result never gets out.
RiskRatiosResults ComputeRiskRatios(const RiskRatiosInputs& inputs) {
    const auto [a, b, c, d] = inputs;
    const Single treatmentTotal = ToSingle(Extended(a) + b);
    const Single controlTotal = ToSingle(Extended(c) + d);
    const Extended treatmentRisk = Extended(a) / treatmentTotal;
    const Extended controlRisk = Extended(c) / controlTotal;

    RiskRatiosResults result;
    result.riskRatio = ToSingle(treatmentRisk / controlRisk);
    result.oddsRatio = ToSingle((Extended(a) * d) / (Extended(b) * c));
    result.yulesQ = ToSingle((Extended(result.oddsRatio) - 1) / (Extended(result.oddsRatio) + 1));
    result.riskDifference = ToSingle(treatmentRisk - controlRisk);
    return result;
}

}  // namespace quillmark
