// SPDX-License-Identifier: GPL-3.0-or-later
// The routes a row's value takes and the flags it may carry, described once
// for `sheet --help`, the manual and the window's tooltips. A row's route
// column joins a form's own route and the conversions after it with ">":
//   "smd.means>d_to_logor.logit"
#pragma once

#include <span>
#include <string_view>

namespace quillmark {

struct SheetRouteDescription {
    std::string_view id;         // "smd.t"
    std::string_view formula;    // "d = t·√(1/n1 + 1/n2), g = J(n1 + n2 - 2)·d"
    std::string_view reference;  // "Hedges & Olkin (1985)"
};

struct SheetFlagDescription {
    std::string_view name;     // "converted"
    std::string_view meaning;  // one line
};

std::span<const SheetRouteDescription> SheetRoutes();
std::span<const SheetFlagDescription> SheetFlagDescriptions();

}  // namespace quillmark
