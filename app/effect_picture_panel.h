// SPDX-License-Identifier: GPL-3.0-or-later
// The effect picture as a panel of a window: the two normal curves painted
// with QPainter from the core's geometry, the four numbers with their
// formulas as tooltips, the conversion used, the sentence, the benchmark
// words and a note. It repaints only when it is given a different picture,
// so an idle window costs nothing; the sentence is the curves' accessible
// description.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <optional>

#include "picture/effect_picture.h"

namespace quillmark {

// The curves alone, scaled to the widget: readable at any size and ratio.
class EffectPictureCurves : public QWidget {
public:
    explicit EffectPictureCurves(QWidget* parent = nullptr);
    void SetPicture(const std::optional<EffectPicture>& picture);
    const std::optional<EffectPicture>& Picture() const { return picture_; }
    QSize sizeHint() const override { return {360, 170}; }
    QSize minimumSizeHint() const override { return {200, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<EffectPicture> picture_;
    PictureGeometry geometry_;
};

class EffectPicturePanel : public QWidget {
public:
    explicit EffectPicturePanel(QWidget* parent = nullptr);

    // The picture of the current values, or none with the note saying why
    // (and the benchmark words of a calculator without a picture). Unchanged
    // values change nothing, not even a repaint.
    void Show(const std::optional<EffectPicture>& picture, const QString& note, const QString& benchmark = {});

    EffectPictureCurves* Curves() const { return curves_; }
    QLabel* Sentence() const { return sentence_; }
    QLabel* Note() const { return note_; }
    QLabel* Benchmark() const { return benchmark_; }
    const std::array<QLabel*, 4>& Numbers() const { return numbers_; }

private:
    EffectPictureCurves* curves_;
    std::array<QLabel*, 4> numbers_{};
    QLabel* conversion_;
    QLabel* sentence_;
    QLabel* benchmark_;
    QLabel* note_;
    QString shownKey_ = "unset";
};

}  // namespace quillmark
