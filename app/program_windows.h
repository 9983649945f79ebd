// SPDX-License-Identifier: GPL-3.0-or-later
// The program's thirteen windows, created at start-up in the order TForm1,
// TForm2 … TForm13, and the study sheet window, made on first use; all are
// destroyed together when the program ends.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "app/anova_groups_i_form.h"
#include "app/anova_groups_ii_form.h"
#include "app/anova_two_groups_form.h"
#include "app/beta_weight_form.h"
#include "app/chi_square_z_form.h"
#include "app/launcher_form.h"
#include "app/non_parametric_form.h"
#include "app/pre_post_control_form.h"
#include "app/repeated_measures_form.h"
#include "app/risk_ratios_form.h"
#include "app/sheet_window.h"
#include "app/t_test_form.h"
#include "app/two_correlations_form.h"
#include "app/two_groups_form.h"

namespace quillmark {

struct ProgramWindows {
    ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;  // the windows' handlers hold `this`
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // The launcher owns the calculators: they are destroyed with it. They
    // are not its transients (see MakeSecondaryWindow), so they stack freely.
    std::unique_ptr<TForm1> Form1;
    TForm2* Form2;
    TForm3* Form3;
    TForm4* Form4;
    TForm5* Form5;
    TForm6* Form6;
    TForm7* Form7;
    TForm8* Form8;
    TForm9* Form9;
    TForm10* Form10;
    TForm11* Form11;
    TForm12* Form12;
    TForm13* Form13;

    // The study sheet, also the launcher's: every calculator adds to it.
    // Made at the first call (Ctrl+Shift+L, a calculator's "Add to sheet"),
    // since most sessions never open it and it costs the start-up its table,
    // menus and a few megabytes.
    SheetWindow* Sheet();

    // At start-up: when the user's data folder holds a study sheet kept by a
    // session that did not end normally, makes the sheet window and offers
    // the sheet back (SheetWindow::OfferRecovery, `ask` as there); else
    // makes nothing. True when a sheet was restored.
    bool OfferSheetRecovery(const std::function<bool(const QString& description)>& ask = {});

private:
    std::array<TCalculatorForm*, 12> Calculators() const;

    SheetWindow* sheet_ = nullptr;
};

// Reads the decimal separator from the system locale now and again whenever
// Qt announces a locale change; "." where the locale gives none.
void WatchDecimalSeparator();

}  // namespace quillmark
