// SPDX-License-Identifier: GPL-3.0-or-later
// "Copy all results": every result of a calculator window on the clipboard at
// once, for pasting into a spreadsheet or a manuscript.
#pragma once

#include <QString>

class QMenu;

namespace quillmark {

class TCalculatorForm;

// The checked mode's results in showing order, one row a line: the caption
// (without its colon), a tab and the field's text; a row of two fields (an
// interval) as caption, lower and upper; a blank result as an empty value.
//   "Cohen's effect size d\t0.641223549842834\n"
//   "95% confidence interval of d\t0.0616299688816071\t1.22081713080406\n" ...
QString ResultsAsText(const TCalculatorForm& form);

// Gives the window Ctrl+Shift+C for "Copy all results"; the result fields'
// context menus get the entry from the window (TCalculatorForm).
void OfferCopyAllResults(TCalculatorForm* form);
// Appends the "Copy all results" entry to `menu`, a result field's menu.
void AddCopyAllResults(QMenu* menu, const TCalculatorForm& form);

}  // namespace quillmark
