// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace quillmark {
namespace {

const char* const kFilePattern = "sheet-*.csv";

}  // namespace

SheetRecovery::SheetRecovery(std::function<QByteArray()> contents, QObject* parent)
    : QObject(parent), contents_(std::move(contents)) {
    path_ = QDir(Folder()).filePath(QString("sheet-%1.csv").arg(QCoreApplication::applicationPid()));
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Flush(); });
}

SheetRecovery::~SheetRecovery() = default;

QString SheetRecovery::Folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("recovery");
}

bool SheetRecovery::AnyKept() { return !QDir(Folder()).entryList({kFilePattern}, QDir::Files).isEmpty(); }

void SheetRecovery::Changed() {
    if (!timer_.isActive()) timer_.start();
}

bool SheetRecovery::Flush() {
    timer_.stop();
    if (!lock_) {
        // Taken at the first write, so a program whose sheet stays empty
        // leaves nothing in the data folder. A pid reused after a crash finds
        // a stale lock and takes it over.
        QDir().mkpath(Folder());
        lock_ = std::make_unique<QLockFile>(path_ + ".lock");
        lock_->tryLock(0);
    }
    lastError_ = SaveWhole(path_, contents_());
    return lastError_.isEmpty();
}

void SheetRecovery::Clear() {
    timer_.stop();
    QFile::remove(path_);
}

QStringList SheetRecovery::Orphans() {
    QDir folder(Folder());
    QFileInfoList files = folder.entryInfoList({kFilePattern}, QDir::Files, QDir::Time);
    QStringList orphans;
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (path == QFileInfo(path_).absoluteFilePath()) continue;
        auto lock = std::make_unique<QLockFile>(path + ".lock");
        // Held by a running program: its sheet, not ours to offer.
        if (!lock->tryLock(0)) continue;
        orphans << path;
        orphanLocks_[path] = std::move(lock);
    }
    return orphans;
}

void SheetRecovery::RemoveOrphan(const QString& path) {
    QFile::remove(path);
    // Unlocking removes the lock file too.
    orphanLocks_.erase(path);
}

QString SaveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, so a short write shows at once: a buffered flush that
    // writes part of the data (a file-size limit, a disk filling up) goes
    // unreported, and commit would put the cut file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QString("Cannot save %1: %2").arg(path, file.errorString());
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || file.size() != bytes.size()) {
        const QString reason = written < 0 || file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QString("only %1 of %2 bytes could be written").arg(file.size()).arg(bytes.size());
        file.cancelWriting();
        return QString("Cannot save %1: %2").arg(path, reason);
    }
    if (!file.commit()) return QString("Cannot save %1: %2").arg(path, file.errorString());
    return {};
}

}  // namespace quillmark
