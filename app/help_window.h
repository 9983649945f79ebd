// SPDX-License-Identifier: GPL-3.0-or-later
// The user manual in a window of its own: F1 opens it from any window.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QTextDocument;

namespace quillmark {

// Where the manual is: `../share/quillmark/manual.md` from the program's
// folder where it is installed (so /usr/bin/quillmark reads
// /usr/share/quillmark/manual.md), else `share/quillmark/manual.md` below
// the top of the build folder the program or test lies in, wherever that
// folder is (the build copies the manual there). Empty when neither exists.
QString FindManual();
// The installed place, whether it exists or not (for saying where the manual
// belongs when FindManual finds none).
QString InstalledManualPath();

// The anchor a heading gets, as Markdown renderers on the web name it, so
// the manual's table of contents links work in both:
//   HeadingAnchor("6.10 Standardized β weights") -> "610-standardized-β-weights"
QString HeadingAnchor(const QString& heading);
// Names every heading of `document` by HeadingAnchor (Qt's Markdown reader
// gives headings no anchors of their own).
void AddHeadingAnchors(QTextDocument* document);

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // Reads the manual from `path`; a missing or unreadable file shows where
    // the manual was looked for instead.
    explicit HelpWindow(const QString& path, QWidget* parent = nullptr);

    QLineEdit* Search;
    QLabel* SearchResult;
    QTextBrowser* Browser;

    // Selects the next (or previous) occurrence of the search text, going
    // round at the end; false when there is none.
    bool FindNext(bool backwards = false);

private:
    // The first occurrence from `position` on (or before it), going round.
    bool FindFrom(int position, bool backwards = false);
    void FollowLink(const QUrl& link);
};

// Gives `launcher` the F1 key, for itself and every other window of the
// program: it shows the help window (made on first use), restores and
// raises it.
void InstallHelpKey(QWidget* launcher);

}  // namespace quillmark
