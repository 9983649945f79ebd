// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copy_results.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QStringList>
#include <memory>

#include "app/calculator_form.h"

namespace quillmark {
namespace {

// Turns the checked mode's results into tab-separated text and puts it on the clipboard, from
// either a menu entry or a key of the window. Both routes end in CopyAllResults, which reads the
// fields at the moment of copying.
const QKeySequence kCopyAllKey(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

QString RowCaption(std::string_view caption) {
    QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())).trimmed();
    if (text.endsWith(u':')) text.chop(1);
    return text.trimmed();
}

void CopyAllResults(const TCalculatorForm& form) { QGuiApplication::clipboard()->setText(ResultsAsText(form)); }

}  // namespace

QString ResultsAsText(const TCalculatorForm& form) {
    QString text;
    std::string_view rowCaption;
    bool first = true;
    // The fields of one row share their caption in the catalogue.
    for (const TCalculatorForm::BoundResult& result : form.ShownResults()) {
        // Only neighbouring results with an equal caption share a line. The flag is needed because
        // an empty first caption would equal the initial rowCaption and so start no row.
        if (first || result.entry->caption != rowCaption) {
            if (!first) text += u'\n';
            text += RowCaption(result.entry->caption);
            rowCaption = result.entry->caption;
            first = false;
        }
        text += u'\t' + result.field->text();
    }
    // No results give an empty string, not a lone line break.
    return first ? text : text + u'\n';
}

void AddCopyAllResults(QMenu* menu, const TCalculatorForm& form) {
    // The action keeps a reference, so the form must outlive the menu.
    QAction* copyAll = menu->addAction("Copy all results", [&form] { CopyAllResults(form); });
    copyAll->setObjectName("CopyAllResults");
    copyAll->setShortcut(kCopyAllKey);
}

void OfferCopyAllResults(TCalculatorForm* form) {
    auto* key = new QShortcut(kCopyAllKey, form, [form] { CopyAllResults(*form); });
    key->setObjectName("CopyAllResultsKey");
}

}  // namespace quillmark
