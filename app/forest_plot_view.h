// SPDX-License-Identifier: GPL-3.0-or-later
// The forest plot as the sheet window shows it: the core's SVG, the very
// bytes Copy and Save write, drawn by Qt's SVG renderer at the panel's width.
//
// Why not QSvgWidget: it stretches a drawing to the widget's shape, so a
// figure 17 cm wide and as tall as its rows would have squeezed text and
// squares that are no longer square. Here the figure keeps its proportions
// at any width; a short sheet's figure takes no more height than it needs
// (what is under it moves up to it), and a long sheet's scrolls.
//
// Contract: SetFigure takes the SVG text (empty: no figure, nothing drawn)
// and the sentence that is the figure's text alternative, the drawing's
// accessible description. The same SVG again changes nothing, not even a
// repaint. A figure Qt cannot read draws nothing; Renderer()->isValid()
// says so.
//   view.SetFigure(MakeForestFigure(…).svg, sentence) on a view 400 pixels
//     wide -> the drawing 400 × (400 × viewBox height / viewBox width)
#pragma once

#include <QByteArray>
#include <QScrollArea>
#include <string>

class QSvgRenderer;

namespace quillmark {

class ForestPlotView : public QScrollArea {
public:
    explicit ForestPlotView(QWidget* parent = nullptr);

    void SetFigure(const std::string& svg, const QString& description);
    const QByteArray& Svg() const { return svg_; }
    QSvgRenderer* Renderer() const { return renderer_; }
    // The figure's own widget, inside the scroll area.
    QWidget* Drawing() const { return widget(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitHeight();

    QSvgRenderer* renderer_;
    QByteArray svg_;
};

}  // namespace quillmark
