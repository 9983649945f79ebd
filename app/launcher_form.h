// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher: twelve buttons, each showing one calculator window.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace quillmark {

class TCalculatorForm;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The windows that Button1 … Button12 show, in that order
    // (Button1 … Button11 show TForm2 … TForm12, Button12 shows TForm13).
    void SetCalculators(const std::array<TCalculatorForm*, 12>& calculators);

    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QPushButton* Button9;
    QPushButton* Button10;
    QPushButton* Button11;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Button12;
    QLabel* Label4;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Closing the launcher ends the program, whatever else is shown.
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const QString& caption, int top, void (TForm1::*onClick)());
    QLabel* AddLabel(const char* name, const QString& caption, int left, int top, int width, int height, bool wordWrap);
    void ShowCalculator(int index);

    std::array<QPushButton*, 12> buttons_{};
    std::array<TCalculatorForm*, 12> calculators_{};
};

}  // namespace quillmark
