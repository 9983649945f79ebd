// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/effect_picture_panel.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <array>
#include <string_view>

#include "picture/picture_layout.h"

namespace quillmark {
namespace {

// Paints two normal curves with their shared area over an axis, and lists the matching numbers and
// sentences beneath. EffectPicturePanel::Show is the way in: it builds a key from what it would
// show, returns if the key is unchanged, and otherwise hands the picture to EffectPictureCurves
// and refills the labels. SetPicture computes the geometry once and asks for a repaint; paintEvent
// then maps that geometry to the widget's current size, so resizing needs no new curves.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// Scales linearly: xMin lands on the left edge, xMax on the right, and y is subtracted from the
// bottom because widget coordinates grow downwards. With xMin -4, xMax 4 and an area 400 wide
// starting at 20, x = 0 lands at 20 + 0.5 * 400 = 220.
QPolygonF Mapped(const std::vector<PicturePoint>& points, const QRectF& area, const PictureGeometry& g) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PicturePoint& p : points) {
        polygon << QPointF(area.left() + (p.x - g.xMin) / (g.xMax - g.xMin) * area.width(),
                           area.bottom() - p.y / g.yMax * area.height());
    }
    return polygon;
}

QLabel* WrappingLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The label beside a curve: the group's name without the sentence's article.
QString CurveName(const std::string& name) { return Text(name.starts_with("the ") ? name.substr(4) : name); }

}  // namespace

EffectPictureCurves::EffectPictureCurves(QWidget* parent) : QWidget(parent) {
    setObjectName("EffectPictureCurves");
    setAccessibleName("Effect picture");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt skips erasing the background for this widget, so paintEvent must fill the whole rectangle
    // before any early return, or old pixels would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EffectPictureCurves::SetPicture(const std::optional<EffectPicture>& picture) {
    picture_ = picture;
    // Without a picture the previous geometry stays in place; paintEvent does not read it, as it
    // returns first.
    if (picture_) geometry_ = PictureCurves(picture_->numbers.d);
    setAccessibleDescription(picture_ ? Text(picture_->sentence) : QString());
    update();
}

void EffectPictureCurves::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!picture_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const double line = metrics.height();
    const PictureGeometry& g = geometry_;
    const double d = picture_->numbers.d;
    const QString names[] = {CurveName(picture_->input.reference), CurveName(picture_->input.compared)};
    const double left = rect().left() + line;
    const double width = rect().width() - 2 * line;
    // Must match the horizontal formula in Mapped, or the labels and mean lines drift off their
    // curves. It exists separately because the label boxes are needed before the area's height can
    // be settled.
    auto xOf = [&](double mean) { return left + (mean - g.xMin) / (g.xMax - g.xMin) * width; };
    const std::array<LabelBox, 2> boxes =
        CurveLabelBoxes(xOf(0.0), xOf(d), metrics.horizontalAdvance(names[0]), metrics.horizontalAdvance(names[1]),
                        0.5 * line, rect().width());
    // Room above for the group labels (two lines when one is lifted), below for
    // the tick labels and the axis title.
    const double above = (boxes[1].line == 0 ? 1.6 : 2.6) * line;
    const QRectF area(left, rect().top() + above, width, rect().height() - above - 2.8 * line);
    if (area.width() < 10 || area.height() < 10) return;

    // Drawn before the axis and curves so that they lie on top. The three passes are fill, hatch
    // and outline; the hatch pattern is transparent between its strokes, so the fill shows
    // through.
    if (!g.shared.empty()) {
        const QPolygonF shared = Mapped(g.shared, area, g);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kSharedFill));
        painter.drawPolygon(shared);
        // Qt's hatch is laid out in device pixels: scale it so 2x looks like 1x.
        QBrush hatch(QColor(kSharedHatch), Qt::BDiagPattern);
        hatch.setTransform(QTransform::fromScale(devicePixelRatioF(), devicePixelRatioF()));
        painter.setBrush(hatch);
        painter.drawPolygon(shared);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1.0));
        painter.drawPolygon(shared);
    }

    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
    const auto advance = [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(Text(std::string(text)));
    };
    for (const double t : AxisTicksThatFit(g.xMin, g.xMax, area.width(), advance, 0.5 * line)) {
        const double x = area.left() + (t - g.xMin) / (g.xMax - g.xMin) * area.width();
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 0.3 * line));
        // The box is six line heights wide and centred on the tick, which puts the number directly
        // under its mark.
        painter.drawText(QRectF(x - 3 * line, area.bottom() + 0.3 * line, 6 * line, line), Qt::AlignCenter,
                         Text(FixedText(t, 0)));
    }
    painter.setPen(QColor(kSharedHatch));
    painter.drawText(QRectF(area.left(), area.bottom() + 1.4 * line, area.width(), line), Qt::AlignCenter,
                     "standard deviations");

    struct Curve {
        const std::vector<PicturePoint>* points;
        double mean;
        QColor colour;
        Qt::PenStyle style;
        QString name;
    };
    const Curve curves[] = {
        {&g.group1, 0.0, QColor(kReferenceColour), Qt::SolidLine, names[0]},
        {&g.group2, d, QColor(kComparedColour), Qt::DashLine, names[1]},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const Curve& c = curves[i];
        QPen pen(c.colour, 2.0, c.style);
        painter.setPen(pen);
        painter.drawPolyline(Mapped(*c.points, area, g));
        const double x = xOf(c.mean);
        const double peak = area.bottom() - area.height();
        painter.setPen(QPen(c.colour, 1.0, Qt::DotLine));
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, peak));
        const LabelBox& box = boxes[i];
        painter.drawText(QRectF(box.left, peak - (1.4 + box.line) * line, box.right - box.left, line),
                         Qt::AlignLeft | Qt::TextDontClip, c.name);
    }
}

EffectPicturePanel::EffectPicturePanel(QWidget* parent) : QWidget(parent), curves_(new EffectPictureCurves(this)) {
    setObjectName("EffectPicturePanel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(curves_, 1);
    auto* numbers = new QGridLayout;
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        numbers_[i] = WrappingLabel(this);
        // Fills two columns row by row: index 2 goes to row 1, column 0.
        numbers->addWidget(numbers_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    layout->addLayout(numbers);
    conversion_ = WrappingLabel(this);
    sentence_ = WrappingLabel(this);
    benchmark_ = WrappingLabel(this);
    note_ = WrappingLabel(this);
    conversion_->setObjectName("PictureConversion");
    sentence_->setObjectName("PictureSentence");
    benchmark_->setObjectName("PictureBenchmark");
    note_->setObjectName("PictureNote");
    for (QLabel* label : {conversion_, sentence_, benchmark_, note_}) layout->addWidget(label);
    // Runs last because it writes to all the labels. It gets past the key comparison because
    // shownKey_ starts as "unset", while a key without a picture begins with a line break.
    Show(std::nullopt, QString());
}

void EffectPicturePanel::Show(const std::optional<EffectPicture>& picture, const QString& note,
                              const QString& benchmark) {
    // The exact d, the names and the note: what the panel shows, and nothing else.
    const QString shownBenchmark = picture ? Text(picture->benchmark) : benchmark;
    // Seventeen significant digits tell any two different finite doubles apart, so a change in d
    // redraws the curves even when the texts stay the same.
    const QString key = picture ? QString::number(picture->numbers.d, 'g', 17) + '\n' +
                                      Text(ConversionLine(*picture) + '\n' + picture->sentence) + '\n' + note
                                : '\n' + note + '\n' + shownBenchmark;
    if (key == shownKey_) return;
    shownKey_ = key;

    curves_->SetPicture(picture);
    curves_->setVisible(picture.has_value());
    const std::vector<PictureLabel> labels = picture ? PictureLabels(*picture) : std::vector<PictureLabel>{};
    // Slots beyond the labels supplied are emptied and hidden, so numbers of an earlier picture do
    // not linger.
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        numbers_[i]->setText(i < labels.size() ? Text(labels[i].text) : QString());
        numbers_[i]->setToolTip(i < labels.size() ? Text(labels[i].tooltip) : QString());
        numbers_[i]->setVisible(i < labels.size());
    }
    conversion_->setText(picture ? Text(ConversionLine(*picture)) : QString());
    sentence_->setText(picture ? Text(picture->sentence) : QString());
    benchmark_->setText(shownBenchmark);
    note_->setText(note);
    // A hidden label takes no room in the layout, so an empty text leaves no gap.
    for (QLabel* label : {conversion_, sentence_, benchmark_, note_}) label->setVisible(!label->text().isEmpty());
}

}  // namespace quillmark
