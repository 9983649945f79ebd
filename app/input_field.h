// SPDX-License-Identifier: GPL-3.0-or-later
// The input field of the calculator windows: Qt's own line edit, with a bound
// on what it takes and the reading of its text kept while the text is
// unchanged.
#pragma once

#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "numtext/extended.h"

namespace quillmark {

// Typing, selection, undo, input methods, right-to-left text, accessibility
// and touch are the line edit's own. Two things are added:
//
// A bound of kMaxFieldText UTF-16 units. A stock line edit lays out and
// shapes its whole text on every change: a ten-megabyte paste cost 600 MB and
// a busy core. The bound is four times the longest exact decimal of any
// extended value ("0." and 16,445 digits for the smallest subnormal), so no
// number a user means is ever refused, while a text at the bound costs the
// line edit a few milliseconds (bench/long_paste.cpp). An edit, paste or
// drop that would pass it is refused whole, never cut short (a cut text
// could read as another number), and a text the program sets past it is
// refused too, the field keeping what it held; either way the field reports
// it (RefusalMessage) through the error report once the event has been
// handled. quillmark-calc reads a number text of any length. A paste or drop
// is measured before it reaches the line edit, which would otherwise insert
// a long text a character at a time, each with an undo step, and take it out
// again the same way (ten megabytes: 8.5 s and 200 MB, to refuse it).
//
// The reading of the text: the tick reads a changed text once, and an
// unchanged text under the same decimal separator gives the kept value or
// fault without being read again every second.
//   field.setText("0.5"); field.ReadReal() -> 0.5
//   field.setText("x");   field.ReadReal() -> throws EConvertError "'x' is not a valid floating point value"
//   field.setText(QString(70'000, '1')) -> refused: text() stays as it was
class InputField : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int kMaxFieldText = 65'536;

    explicit InputField(QWidget* parent = nullptr);

    // The text by the real-text and integer-text rules (ReadRealText,
    // ReadIntegerText); throw EConvertError as those do.
    Extended ReadReal() const;
    std::int32_t ReadInteger() const;

    // What a refused text brings up: the bound and where to go instead.
    static QString RefusalMessage();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Whether `incoming`, put in place of the selection, keeps the text
    // within the bound; if not, the refusal is reported.
    bool Takes(const QString& incoming);
    struct Reading {
        std::uint64_t revision;
        std::string separator;
        Extended real;
        std::int32_t integer;
        std::exception_ptr fault;
    };
    // The reading kept for the current text and separator, made if stale.
    const Reading& Kept(std::optional<Reading>& kept, bool integer) const;
    void TextChanged(const QString& text);
    void ReportRefusal();

    std::uint64_t revision_ = 0;
    mutable std::optional<Reading> realReading_;
    mutable std::optional<Reading> integerReading_;
    // The last text within the bound, put back when the program sets a
    // longer one (the line edit checks only a user's edits).
    QString accepted_;
    bool refusalPending_ = false;
};

}  // namespace quillmark
