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

// Adds "Copy all results" to the context menu of each result field (after
// Qt's own entries) and gives the window Ctrl+Shift+C for it.
void OfferCopyAllResults(TCalculatorForm* form);
// Appends the "Copy all results" entry to `menu`, for a result field's menu
// that is built elsewhere.
void AddCopyAllResults(QMenu* menu, const TCalculatorForm& form);

}  // namespace quillmark
