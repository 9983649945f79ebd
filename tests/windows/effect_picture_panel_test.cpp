// SPDX-License-Identifier: GPL-3.0-or-later
#include <QRadioButton>
#include <QTimer>

#include "app/beta_weight_form.h"
#include "app/effect_picture_panel.h"
#include "app/pre_post_control_form.h"
#include "app/standard_effect_sizes_form.h"
#include "app/two_groups_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The counter filters the widget's events from here on; paints that happened earlier are not
    // counted.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so the widget still paints as usual while it is
        // being counted.
        return false;
    }
};

// The source name "d_pooled" is fixed, so two pictures made here can differ only by d.
std::optional<EffectPicture> PictureOf(double d) { return MakeEffectPicture({PictureSource::CohenD, d, "d_pooled"}); }

// The list alternates object name and text, as in {"Edit1", "10", "Edit2", "2"}. A name left
// without a text at the end is ignored, and each name must belong to a QLineEdit below the form.
void TypeAll(QWidget& form, const QStringList& namesAndTexts) {
    for (qsizetype i = 0; i + 1 < namesAndTexts.size(); i += 2)
        Type(form.findChild<QLineEdit*>(namesAndTexts[i]), namesAndTexts[i + 1]);
}

}  // namespace

// Tests the picture of an effect size first as a panel on its own, fed through Show, and then
// inside the companion window of a calculator, where the calculator's tick feeds it. Show takes
// either a picture or a reason why there is none, and the tests check that the curves, numbers and
// sentence give way to the note and the other way round.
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
        // For d = 0.5, U3 is the normal distribution function at 0.5, 0.6915, and the NNT is 1 /
        // (2 * 0.6382 - 1) = 3.62, where 0.6382 is the probability of the higher score. The
        // overlap in the sentence is 2 * 0.4013 = 80 %.
        QCOMPARE(panel.Numbers()[0]->text(), QString("U3 = 0.69"));
        QCOMPARE(panel.Numbers()[3]->text(), QString("NNT from d (Kraemer & Kupfer, 2006) = 3.62"));
        QVERIFY(panel.Numbers()[1]->toolTip().startsWith(QString::fromUtf8("Overlap = 2\u03a6(\u2212|d|/2)")));
        const QString sentence = QString::fromUtf8(
            "d = 0.50: 69 % of group 2 lies above the mean of group 1; the groups overlap by 80 %; a randomly "
            "chosen member of group 2 scores higher than one of group 1 with probability 0.64.");
        QCOMPARE(panel.Sentence()->text(), sentence);
        // The drawing itself says nothing to a screen reader, so the sentence doubles as its
        // description.
        QCOMPARE(panel.Curves()->accessibleDescription(), sentence);
        QVERIFY(panel.Curves()->isVisible());
        QVERIFY(!panel.Note()->isVisible());

        // The picture draws, at the widget's size: something besides white.
        const QImage image = panel.Curves()->grab().toImage();
        // Either of two points on the middle line may be coloured, so the check proves that
        // something was drawn without fixing where the curves run.
        QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2) != QColor(Qt::white) ||
                image.pixelColor(image.width() / 2, image.height() / 3) != QColor(Qt::white));

        const QString why = "No picture: d_pooled is empty for these values.";
        panel.Show(std::nullopt, why);
        QVERIFY(!panel.Curves()->isVisible());
        QVERIFY(!panel.Numbers()[0]->isVisible());
        QVERIFY(!panel.Sentence()->isVisible());
        QCOMPARE(panel.Note()->text(), why);
        // The description has to go with the picture, or a screen reader would still be given the
        // old values.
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
        // Lets the first paint of this picture finish before the counter is attached; otherwise it
        // would be counted as a repaint.
        QCoreApplication::processEvents();
        PaintCounter counter(panel.Curves());
        for (int tick = 0; tick < 5; ++tick) {
            // Show gets a newly made picture each time, so the panel must compare values to find
            // that nothing changed.
            panel.Show(PictureOf(0.8), QString());
            QCoreApplication::processEvents();
        }
        QCOMPARE(counter.paints, 0);
        // The counterpart of the check above: a small change of d has to repaint, which also
        // proves that the counter works.
        panel.Show(PictureOf(0.81), QString());
        QCoreApplication::processEvents();
        QVERIFY(counter.paints > 0);
    }

    // In the companion window the picture changes on the calculator's tick,
    // not on a keystroke, and shows why when there is none.
    void followsTheCalculatorsTick() {
        TForm2 form;
        form.show();
        QTest::mouseClick(form.findChild<QRadioButton*>("RadioButton2"), Qt::LeftButton);
        // Means 10 and 12 with both deviations 2 give d = 2 / 2 = 1.00, and the normal
        // distribution function at 1 is 0.84.
        TypeAll(form, {"Edit1", "10", "Edit2", "2", "Edit3", "12", "Edit4", "2", "Edit9", "20", "Edit10", "20"});
        form.ShowStandardEffectSizes();
        EffectPicturePanel* panel = form.StandardEffectSizes()->PicturePanel;
        QVERIFY(panel->Sentence()->text().startsWith("d = 1.00: 84 % of group 2 lies above the mean of group 1;"));
        QVERIFY(panel->Curves()->isVisible());

        Type(form.Edit3, "9");
        // The new mean is in the field, but the sentence stays until Tick: (9 - 10) / 2 = -0.50.
        // The sign then turns "above" into "below", while the 69 % is taken from the size of d.
        QVERIFY(panel->Sentence()->text().startsWith("d = 1.00:"));
        form.Tick();
        QVERIFY(panel->Sentence()->text().startsWith(
            QString::fromUtf8("d = −0.50: 69 % of group 2 lies below the mean of group 1;")));
        QCOMPARE(panel->Curves()->accessibleDescription(), panel->Sentence()->text());

        // Without the second group's size no pooled d can be formed, so the panel names the
        // missing value.
        Type(form.Edit10, "");
        form.Tick();
        QVERIFY(!panel->Curves()->isVisible());
        QCOMPARE(panel->Note()->text(), QString("No picture: d_pooled is empty for these values."));

        // A design without standard values still draws its own d.
        TForm4 prePost;
        prePost.show();
        TypeAll(prePost, {"Edit1", "50", "Edit2", "60", "Edit3", "51", "Edit4",  "53", "Edit5",  "10", "Edit6",  "12",
                          "Edit7", "9",  "Edit8", "11", "Edit9", "30", "Edit10", "28", "Edit11", "32", "Edit12", "30"});
        prePost.ShowStandardEffectSizes();
        // The text speaks of intervention and control groups here, not of groups 1 and 2; the
        // normal distribution function at 0.83 is about 0.80.
        QVERIFY(prePost.StandardEffectSizes()->PicturePanel->Sentence()->text().startsWith(
            "d = 0.83: 80 % of the intervention group lies above the mean of the control group;"));

        TForm10 beta;
        beta.show();
        beta.ShowStandardEffectSizes();
        // Nothing was typed into this window: the reason lies in the kind of effect size, not in
        // missing values.
        QCOMPARE(beta.StandardEffectSizes()->PicturePanel->Note()->text(),
                 QString::fromUtf8("No picture: a β weight is a partial slope, not the difference of two groups."));
    }
};

QTEST_MAIN(EffectPicturePanelTest)
#include "effect_picture_panel_test.moc"
