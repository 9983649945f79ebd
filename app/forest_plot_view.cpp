// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forest_plot_view.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace quillmark {
namespace {

// The figure at the width the scroll area gives it, as tall as that width
// makes it.
class ForestDrawing : public QWidget {
public:
    explicit ForestDrawing(const ForestPlotView* view) : view_(view) {
        setObjectName("ForestDrawing");
        setAccessibleName("Forest plot");
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QSvgRenderer* renderer = view_->Renderer();
        const QRectF box = renderer->viewBoxF();
        if (!renderer->isValid() || box.width() <= 0) return 0;
        return static_cast<int>(std::ceil(width * box.height() / box.width()));
    }
    // About its printed size on a 96 dpi screen.
    QSize sizeHint() const override { return {600, heightForWidth(600)}; }
    QSize minimumSizeHint() const override { return {160, 0}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        if (view_->Renderer()->isValid())
            view_->Renderer()->render(&painter, QRectF(0, 0, width(), heightForWidth(width())));
    }

private:
    // Asked each time: the view replaces its renderer to forget a figure.
    const ForestPlotView* view_;
};

}  // namespace

ForestPlotView::ForestPlotView(QWidget* parent) : QScrollArea(parent), renderer_(new QSvgRenderer(this)) {
    setObjectName("ForestPlotView");
    setWidget(new ForestDrawing(this));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

void ForestPlotView::SetFigure(const std::string& svg, const QString& description) {
    widget()->setAccessibleDescription(description);
    QByteArray bytes = QByteArray::fromStdString(svg);
    if (bytes == svg_) return;
    svg_ = std::move(bytes);
    if (svg_.isEmpty()) {
        // A renderer given nothing to read complains; a fresh one is simply
        // empty, and the last figure goes with the old one.
        delete renderer_;
        renderer_ = new QSvgRenderer(this);
    } else {
        renderer_->load(svg_);
    }
    widget()->updateGeometry();
    widget()->update();
    FitHeight();
}

void ForestPlotView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    FitHeight();
}

void ForestPlotView::FitHeight() {
    // From the width without a scroll bar, which does not change as one comes
    // and goes: at this height the whole figure shows and needs none.
    const int frame = 2 * frameWidth();
    const int height = widget()->heightForWidth(width() - frame) + frame;
    if (height != maximumHeight()) setMaximumHeight(height);
}

}  // namespace quillmark
