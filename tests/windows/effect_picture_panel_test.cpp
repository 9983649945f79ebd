#include <QTimer>

#include "app/effect_picture_panel.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

std::optional<EffectPicture> PictureOf(double d) { return MakeEffectPicture({PictureSource::CohenD, d, "d_pooled"}); }

}  // namespace

class EffectPicturePanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void showsTheNumbersTheirFormulasAndTheSentence() {
        EffectPicturePanel panel;
        panel.resize(420, 380);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.Show(PictureOf(0.5), QString());
        QCOMPARE(panel.Numbers()[0]->text(), QString("U3 = 0.69"));
        QCOMPARE(panel.Numbers()[3]->text(), QString("NNT from d (Kraemer & Kupfer, 2006) = 3.62"));
        QVERIFY(panel.Numbers()[1]->toolTip().startsWith(QString::fromUtf8("Overlap = 2\u03a6(\u2212|d|/2)")));
        const QString sentence = QString::fromUtf8(
            "d = 0.50: 69 % of group 2 lies above the mean of group 1; the groups overlap by 80 %; a randomly "
            "chosen member of group 2 scores higher than one of group 1 with probability 0.64.");
        QCOMPARE(panel.Sentence()->text(), sentence);
        QCOMPARE(panel.Curves()->accessibleDescription(), sentence);
        QVERIFY(panel.Curves()->isVisible());
        QVERIFY(!panel.Note()->isVisible());

        // The picture draws, at the widget's size: something besides white.
        const QImage image = panel.Curves()->grab().toImage();
        QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2) != QColor(Qt::white) ||
                image.pixelColor(image.width() / 2, image.height() / 3) != QColor(Qt::white));

        const QString why = "No picture: d_pooled is empty for these values.";
        panel.Show(std::nullopt, why);
        QVERIFY(!panel.Curves()->isVisible());
        QVERIFY(!panel.Numbers()[0]->isVisible());
        QVERIFY(!panel.Sentence()->isVisible());
        QCOMPARE(panel.Note()->text(), why);
        QVERIFY(panel.Curves()->accessibleDescription().isEmpty());
    }

    // Nothing runs while nothing changes: no timer, and the same values
    // given again on the next tick do not repaint.
    void anUnchangedPictureCostsNothing() {
        EffectPicturePanel panel;
        panel.resize(420, 380);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.findChildren<QTimer*>().isEmpty());
        panel.Show(PictureOf(0.8), QString());
        QCoreApplication::processEvents();
        PaintCounter counter(panel.Curves());
        for (int tick = 0; tick < 5; ++tick) {
            panel.Show(PictureOf(0.8), QString());
            QCoreApplication::processEvents();
        }
        QCOMPARE(counter.paints, 0);
        panel.Show(PictureOf(0.81), QString());
        QCoreApplication::processEvents();
        QVERIFY(counter.paints > 0);
    }
};

QTEST_MAIN(EffectPicturePanelTest)
#include "effect_picture_panel_test.moc"
