// SPDX-License-Identifier: GPL-3.0-or-later
// The study sheet's recovery file: every change reaches the disk within a
// second, so a crash, a killed process or a power cut loses at most that
// second of work, and the next start offers the sheet back.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

namespace quillmark {

// One recovery file per running program, `sheet-<pid>.csv` in the user's
// data folder (QStandardPaths::AppDataLocation, `recovery/`), held by a
// QLockFile beside it for as long as the program runs. A file whose lock is
// stale (its program is gone) is an orphan: the sheet of a session that did
// not end cleanly.
class SheetRecovery : public QObject {
    Q_OBJECT

public:
    // `contents` gives the sheet's bytes when they are to be written.
    explicit SheetRecovery(std::function<QByteArray()> contents, QObject* parent = nullptr);
    ~SheetRecovery() override;

    // The sheet changed: it is written within `delayMs` (several changes in
    // that time make one write).
    void Changed();
    // Writes now what is pending; true when nothing failed.
    bool Flush();
    // The sheet holds nothing worth keeping (saved, or discarded): the file
    // goes.
    void Clear();

    // The recovery files of programs that are no longer running, newest
    // first; each one's lock is taken over, so two programs started together
    // never offer the same file.
    QStringList Orphans();
    // Removes an orphan (and its lock) once it has been restored or declined.
    void RemoveOrphan(const QString& path);

    QString Path() const { return path_; }
    static QString Folder();
    // True when the folder holds any program's recovery file: the cheap look
    // at start-up, before anything that Orphans() needs is made. A file of a
    // program still running counts too.
    static bool AnyKept();
    // The last write's failure, or empty.
    QString LastError() const { return lastError_; }

    static constexpr int delayMs = 300;

private:
    std::function<QByteArray()> contents_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::map<QString, std::unique_ptr<QLockFile>> orphanLocks_;
    QTimer timer_;
    QString lastError_;
};

// Writes `bytes` to `path` through QSaveFile: the old file is replaced only
// by a wholly written new one, so a full disk, a write error or a folder
// that cannot be written leaves it whole. Returns empty, or why it failed.
//   SaveWhole("/read-only/x.csv", "...") -> "Cannot save /read-only/x.csv: Permission denied"
QString SaveWhole(const QString& path, const QByteArray& bytes);

}  // namespace quillmark
