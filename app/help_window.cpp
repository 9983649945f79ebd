// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "app/shell.h"

namespace quillmark {
namespace {

// Read at the size of body text, not at the windows' small 8-point font.
constexpr int kTextPixelSize = 14;
// Qt's Markdown reader sets paragraphs and headings without space between
// them; this much keeps them apart, in pixels.
constexpr int kParagraphGap = 6;
constexpr int kHeadingGap = 12;
// How far above the program's folder the top of a build folder may lie
// (build/app/quillmark, build/tests/windows/…).
constexpr int kBuildFolderDepth = 3;
constexpr char kManualBelowPrefix[] = "share/quillmark/manual.md";

void SpaceBlocks(QTextDocument* document) {
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.textList() || block.blockFormat().hasProperty(QTextFormat::BlockCodeFence)) continue;
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() > 0) format.setTopMargin(kHeadingGap);
        format.setBottomMargin(kParagraphGap);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

}  // namespace

QString InstalledManualPath() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../" + kManualBelowPrefix);
}

QString FindManual() {
    const QString installed = InstalledManualPath();
    if (QFileInfo::exists(installed)) return installed;
    QDir folder(QCoreApplication::applicationDirPath());
    for (int up = 0; up < kBuildFolderDepth && folder.cdUp(); ++up) {
        // The build folder's top is known by CMake's cache, so nothing of a
        // system's own /share is taken for the manual.
        if (QFileInfo::exists(folder.filePath("CMakeCache.txt")) &&
            QFileInfo::exists(folder.filePath(kManualBelowPrefix)))
            return folder.filePath(kManualBelowPrefix);
    }
    return {};
}

QString HeadingAnchor(const QString& heading) {
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c.isMark() || c == u'-' || c == u'_')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    }
    return anchor;
}

void AddHeadingAnchors(QTextDocument* document) {
    // A repeated heading gets "-1", "-2" … after its name, as on the web.
    QHash<QString, int> uses;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.text().isEmpty()) continue;
        QString name = HeadingAnchor(block.text());
        if (const int earlier = uses[name]++) name += '-' + QString::number(earlier);
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({name});
        cursor.mergeCharFormat(format);
    }
}

HelpWindow::HelpWindow(const QString& path, QWidget* parent)
    : QWidget(parent, Qt::Window), Search(new QLineEdit), SearchResult(new QLabel), Browser(new QTextBrowser) {
    setObjectName("HelpWindow");
    setWindowTitle("Quillmark 1.0 User Manual");
    resize(800, 680);

    auto* searchCaption = new QLabel("&Search:");
    searchCaption->setBuddy(Search);
    Search->setObjectName("Search");
    Search->setPlaceholderText("Ctrl+F");
    Search->setClearButtonEnabled(true);
    SearchResult->setObjectName("SearchResult");
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(Search, 1);
    searchRow->addWidget(SearchResult);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(Browser, 1);

    Browser->setObjectName("Browser");
    Browser->setAccessibleName("User manual");
    Browser->setOpenLinks(false);
    QFont font = Browser->document()->defaultFont();
    font.setPixelSize(kTextPixelSize);
    Browser->document()->setDefaultFont(font);
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        Browser->setMarkdown(QString::fromUtf8(file.readAll()));
        AddHeadingAnchors(Browser->document());
        SpaceBlocks(Browser->document());
    } else {
        Browser->setPlainText(QString("The user manual was not found. It belongs at %1.").arg(InstalledManualPath()));
    }

    connect(Browser, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
    // Typing searches from the start of the current match, so a longer text
    // stays on it while it still matches.
    connect(Search, &QLineEdit::textEdited, this, [this] { FindFrom(Browser->textCursor().selectionStart()); });
    connect(Search, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    new QShortcut(QKeySequence::Find, this, [this] {
        Search->setFocus(Qt::ShortcutFocusReason);
        Search->selectAll();
    });
    new QShortcut(QKeySequence::FindNext, this, [this] { FindNext(); });
    new QShortcut(QKeySequence::FindPrevious, this, [this] { FindNext(true); });
}

bool HelpWindow::FindNext(bool backwards) {
    const QTextCursor current = Browser->textCursor();
    return FindFrom(backwards ? current.selectionStart() : current.selectionEnd(), backwards);
}

bool HelpWindow::FindFrom(int position, bool backwards) {
    const QString text = Search->text();
    SearchResult->clear();
    if (text.isEmpty()) return false;
    const QTextDocument* document = Browser->document();
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = document->find(text, position, flags);
    if (found.isNull()) found = document->find(text, backwards ? document->characterCount() - 1 : 0, flags);
    if (found.isNull()) {
        // The last match stays selected, so the reader keeps their place.
        SearchResult->setText("Not found");
        return false;
    }
    Browser->setTextCursor(found);
    Browser->ensureCursorVisible();
    return true;
}

void HelpWindow::FollowLink(const QUrl& link) {
    if (link.scheme().isEmpty() && link.path().isEmpty()) {
        Browser->scrollToAnchor(link.fragment(QUrl::FullyDecoded));
        // A search goes on from the heading the reader went to.
        Browser->setTextCursor(Browser->cursorForPosition(QPoint(0, 0)));
        return;
    }
    // The references' web addresses open in the desktop's browser.
    if (link.scheme() == "http" || link.scheme() == "https" || link.scheme() == "mailto")
        QDesktopServices::openUrl(link);
}

void InstallHelpKey(QWidget* launcher) {
    auto* key = new QShortcut(QKeySequence::HelpContents, launcher);
    key->setContext(Qt::ApplicationShortcut);
    QObject::connect(key, &QShortcut::activated, launcher, [launcher] {
        auto* help = launcher->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (!help) {
            help = new HelpWindow(FindManual(), launcher);
            MakeSecondaryWindow(help);
        }
        BringForward(help);
    });
}

}  // namespace quillmark
